/*
 * Works out both months before touching the view, so if that throws, the old ones stay shown.
 */
#include "ui/main/drawmonths.h"

#include "app/SelectionState.h"
#include "platform/Clock.h"
#include "ui/AppServices.h"
#include "ui/main/DayGridView.h"

qint16 drawmonths(AppServices &services, DayGridView &grid, const QDate &first)
{
    const DayGrid filled = DayGridModel::fill(services.months, first, services.clock.today());
    grid.fill(filled);
    return filled.firstCell;
}
