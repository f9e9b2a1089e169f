#pragma once

#include "monthsource/DayGridModel.h"

#include <QDate>

#include <array>

class QLabel;
struct AppServices;

// The labels a grid fill writes to.
struct DayGridWidgets {
    std::array<QLabel *, DayGrid::CellCount> lbldate {}; // [0] is cell 1
    std::array<QLabel *, 2> lblyymm {};
};

// Fills both months for first (day 1 of the selected month): makes homefolder the current
// directory, sets captions, tooltips, colours, weight and borders of all 74 cells, marks today
// in the first month, sets the headings, monthkey and nowcell. Returns the cell of day 1.
// Throws LarkError when the folder cannot be made current or the month data component fails.
qint16 drawmonths(AppServices &services, const DayGridWidgets &widgets, const QDate &first);

// The selected cell's single-line border, or none.
void setCellBorder(QLabel *cell, bool border);
