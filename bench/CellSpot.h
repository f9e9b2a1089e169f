#pragma once

#include "ui/main/DayGridView.h"

#include <QPoint>
#include <QWidget>

// Where the user clicks a day cell of the main window's grid: the widget under the cell's centre
// and that centre in it.
struct CellSpot {
    QWidget *widget = nullptr;
    QPoint at;

    static CellSpot of(const DayGridView *grid, int index)
    {
        const QPoint centre = grid->cellRect(index).center();
        QWidget *target = grid->childAt(centre);
        if (!target)
            target = const_cast<DayGridView *>(grid);
        return { target, target->mapFrom(grid, centre) };
    }
};
