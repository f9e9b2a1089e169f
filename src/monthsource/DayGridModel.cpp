#include "monthsource/DayGridModel.h"

#include "monthsource/DateSteps.h"
#include "monthsource/MonthSource.h"

namespace {

void copyMonth(const MonthData &data, DayGrid &grid, int offset)
{
    for (int k = 0; k < DayGrid::MonthCells; ++k) {
        GridCell &cell = grid.cells.at(offset + k);
        cell.caption = data.captions.at(k);
        cell.tooltip = data.tooltips.at(k);
        cell.colour = data.colours.at(k);
        cell.today = false;
    }
}

} // namespace

DayGrid DayGridModel::fill(const MonthSource &months, const QDate &first, const QDate &today)
{
    DayGrid grid;
    const YearMonth firstMonth = DateSteps::monthOf(first);

    MonthData data;
    months.GetMonth(firstMonth.year, firstMonth.month, data);
    grid.headings[0] = DateSteps::heading(firstMonth);
    grid.monthkey[0] = DateSteps::monthKey(firstMonth);
    grid.todayBackground = data.today;
    copyMonth(data, grid, 0);

    grid.nowcell = 1;
    if (today.year() == firstMonth.year && today.month() == firstMonth.month) {
        const QString day = QString::number(today.day());
        for (int k = 0; k < DayGrid::MonthCells; ++k) {
            if (grid.cells.at(k).caption == day) {
                grid.cells.at(k).today = true;
                grid.nowcell = static_cast<qint16>(k + 1);
            }
        }
    }

    // 31 days on is always the 1st to the 4th of the following month.
    const YearMonth secondMonth = DateSteps::monthOf(first.addDays(31));
    grid.headings[1] = DateSteps::heading(secondMonth);
    grid.monthkey[1] = DateSteps::monthKey(secondMonth);
    MonthData second;
    months.GetMonth(secondMonth.year, secondMonth.month, second);
    copyMonth(second, grid, DayGrid::MonthCells);

    grid.firstCell = DateSteps::weekdayCell(first);
    return grid;
}
