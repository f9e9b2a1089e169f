#pragma once

class DayGridView;
class EntryDays;

// Marks the cells of both months grid shows whose day has an entry with text, and unmarks every
// other cell: at most one query per shown month, none for a month whose file is unchanged since
// it was last read. With shown false every mark goes and nothing is read.
void drawmarks(EntryDays &entryDays, DayGridView &grid, bool shown);
