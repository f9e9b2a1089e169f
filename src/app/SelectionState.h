#pragma once

#include <QString>

#include <array>

// The selected day and the displayed months, shared by start-up, the main window, the grid
// fill and the date actions.
struct SelectionState {
    qint16 nowyear = 0;
    quint8 nowmonth = 1;
    quint8 nowday = 1;
    qint16 nowcell = 1; // 1..74, the cell with the single border
    std::array<QString, 2> monthkey; // "yyyyMM" of the first and the second displayed month
    QString homefolder; // the sibling program's folder, no trailing separator
};
