#include "ui/main/drawmarks.h"

#include "monthsource/DateSteps.h"
#include "search/EntryDays.h"
#include "ui/main/DayCell.h"

void drawmarks(
    EntryDays &entryDays, const DayCells &cells, const std::array<QString, 2> &monthkey, bool shown)
{
    for (int frame = 0; frame < 2; ++frame) {
        EntryDays::Days days;
        if (shown) {
            const YearMonth month = DateSteps::monthOfKey(monthkey.at(frame));
            days = entryDays.ofMonth(month.year, month.month);
        }
        for (int k = 0; k < DayGrid::MonthCells; ++k) {
            DayCell *cell = cells.at(frame * DayGrid::MonthCells + k);
            const int day = cell->text().toInt(); // 0 for a cell without a day
            cell->setMarked(day > 0 && day <= 31 && days.test(day));
        }
    }
}

void markDay(
    const DayCells &cells, const std::array<QString, 2> &monthkey, const QDate &day, bool marked)
{
    const QString key = DateSteps::monthKey(DateSteps::monthOf(day));
    const QString caption = QString::number(day.day());
    for (int frame = 0; frame < 2; ++frame) {
        if (monthkey.at(frame) != key)
            continue;
        for (int k = 0; k < DayGrid::MonthCells; ++k) {
            DayCell *cell = cells.at(frame * DayGrid::MonthCells + k);
            if (cell->text() == caption)
                cell->setMarked(marked);
        }
    }
}
