/*
 * Gathers one bitset of days for each month frame, then hands the grid both at once.
 */
#include "ui/main/drawmarks.h"

#include "search/EntryDays.h"
#include "ui/main/DayGridView.h"

void drawmarks(EntryDays &entryDays, DayGridView &grid, bool shown)
{
    // Stays all zero when shown is false.
    std::array<std::bitset<32>, 2> days {};
    if (shown) {
        for (int frame = 0; frame < 2; ++frame) {
            const YearMonth month = grid.month(frame);
            days.at(frame) = entryDays.ofMonth(month.year, month.month);
        }
    }
    grid.setMarks(days);
}
