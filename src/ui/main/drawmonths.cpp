#include "ui/main/drawmonths.h"

#include "app/SelectionState.h"
#include "platform/Clock.h"
#include "ui/AppServices.h"

#include <QLabel>

namespace {

QColor colourOf(const CellColour &colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

void applyCell(QLabel *label, const GridCell &cell, const QColor &todayBackground)
{
    label->setToolTip(cell.tooltip);
    label->setText(cell.caption);
    label->setVisible(true);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);

    // A fresh palette, so nothing of an earlier fill's colours survives.
    QPalette palette;
    palette.setColor(QPalette::WindowText, colourOf(cell.colour));
    if (cell.today)
        palette.setColor(QPalette::Window, todayBackground);
    label->setPalette(palette);
    label->setAutoFillBackground(cell.today);
    setCellBorder(label, cell.today);
}

} // namespace

void setCellBorder(QLabel *cell, bool border)
{
    // A frame style set again still repaints the cell; a move changes two cells of 74.
    if ((cell->frameShape() != QFrame::NoFrame) == border)
        return;
    if (border) {
        cell->setFrameStyle(QFrame::Box | QFrame::Plain);
        cell->setLineWidth(1);
    } else {
        cell->setFrameStyle(QFrame::NoFrame);
    }
}

qint16 drawmonths(AppServices &services, const DayGridWidgets &widgets, const QDate &first)
{
    SelectionState &selection = services.selection;

    const DayGrid grid = DayGridModel::fill(services.months, first, services.clock.today());

    const QColor todayBackground = colourOf(grid.todayBackground);
    for (int index = 1; index <= DayGrid::CellCount; ++index)
        applyCell(widgets.lbldate.at(index - 1), grid.cell(index), todayBackground);
    for (int month = 0; month < 2; ++month)
        widgets.lblyymm.at(month)->setText(grid.headings.at(month));

    selection.monthkey = grid.monthkey;
    selection.nowcell = grid.nowcell;
    return grid.firstCell;
}
