#pragma once

#include "monthsource/DayGridModel.h"

#include <QDate>
#include <QString>

#include <array>

class DayCell;
class EntryDays;

using DayCells = std::array<DayCell *, DayGrid::CellCount>; // [0] is cell 1

// Marks the cells of both displayed months (monthkey "yyyyMM" of each) whose day has an entry
// with text, and unmarks every other cell: at most one query per displayed month, none for a
// month whose file is unchanged since it was last read. With shown false every mark goes and
// nothing is read.
void drawmarks(EntryDays &entryDays, const DayCells &cells, const std::array<QString, 2> &monthkey,
    bool shown);

// Marks or unmarks the cell of day, when the day is displayed.
void markDay(
    const DayCells &cells, const std::array<QString, 2> &monthkey, const QDate &day, bool marked);
