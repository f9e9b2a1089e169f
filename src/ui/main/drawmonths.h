#pragma once

#include <QDate>

class DayGridView;
struct AppServices;

// Fills both months for first (day 1 of the selected month): makes homefolder the current
// directory, works the two months out from the month data component and shows them in grid
// (captions, tooltips, colours, weight, today's mark and border, the headings). Returns the
// cell of day 1. Throws LarkError when the folder cannot be made current or the month data
// component fails.
qint16 drawmonths(AppServices &services, DayGridView &grid, const QDate &first);
