#pragma once

#include "monthsource/MonthData.h"

#include <QDate>
#include <QString>

#include <array>

class MonthSource;

// What one day cell shows after a grid fill.
struct GridCell {
    QString caption; // the day number, or "" for a cell without a day
    QString tooltip;
    CellColour colour; // text colour
    bool today = false; // opaque background in DayGrid::todayBackground and a single border
};

// Both displayed months as the fill leaves them: cells 1 to 37 the first month, 38 to 74 the
// second.
struct DayGrid {
    static constexpr int CellCount = 74;
    static constexpr int MonthCells = MonthData::CellCount;

    std::array<GridCell, CellCount> cells;
    std::array<QString, 2> headings; // "yyyy年m月"
    std::array<QString, 2> monthkey; // "yyyyMM"
    CellColour todayBackground; // from the first month's data
    qint16 nowcell = 1; // today's cell when today is in the first month, else 1
    qint16 firstCell = 1; // the cell of day 1 of the first month: its weekday

    // Cell 1..74.
    const GridCell &cell(int index) const { return cells.at(index - 1); }
};

// Works out the two-month grid from the month data component: the month of first (its day 1)
// in the first frame, the month 31 days on in the second. Today is marked in the first month only.
class DayGridModel {
public:
    // Throws LarkError when the component fails.
    static DayGrid fill(const MonthSource &months, const QDate &first, const QDate &today);
};
