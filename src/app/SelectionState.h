#pragma once

#include <QDate>
#include <QString>

// The selected day and the sibling program's folder, shared by start-up, the main window and
// the grid fill. The displayed months are the day grid's own (DayGridView).
struct SelectionState {
    QDate day; // the selected day; its month is shown in one of the grid's two frames
    QString homefolder; // the sibling program's folder, no trailing separator
};
