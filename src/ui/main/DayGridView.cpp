#include "ui/main/DayGridView.h"

#include "platform/gui/FontFaces.h"
#include "ui/Twips.h"
#include "ui/main/DayCell.h"

#include <QLabel>
#include <QRegion>

namespace {

// The cells and headings within their frame, in twips.
constexpr int CellLefts[2][7]
    = { { 165, 480, 795, 1110, 1380, 1695, 2010 }, { 165, 480, 795, 1110, 1380, 1695, 2040 } };
constexpr int CellTops[2][6]
    = { { 1125, 1440, 1710, 1980, 2250, 2565 }, { 765, 1080, 1350, 1620, 1890, 2160 } };
constexpr int CellSize = 285;
constexpr QRect HeadingRects[2]
    = { twipsRect(390, 585, 1455, 285), twipsRect(480, 240, 1455, 285) };
constexpr int CellStretch = 80; // percent of the face's width

int frameOf(int index)
{
    return index <= DayGrid::MonthCells ? 0 : 1;
}

QColor colourOf(const CellColour &colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

} // namespace

DayGridView::DayGridView(const QRect &firstFrame, const QRect &secondFrame, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("daygrid"));
    setGeometry(firstFrame.united(secondFrame));
    frames_ = { firstFrame.topLeft() - pos(), secondFrame.topLeft() - pos() };

    // The fourth and fifth columns lie only 18 pixels apart, and the stand-in faces, which have
    // no bold of their own, embolden their digits wider: condensed, each bold two-digit number
    // keeps a clear gap to its neighbour ("20 21", not "2021").
    QRegion shape;
    for (int index = 1; index <= DayGrid::CellCount; ++index) {
        auto *cell = new DayCell(this);
        cell->setObjectName(QStringLiteral("lbldate%1").arg(index));
        cell->setAlignment(Qt::AlignCenter);
        cell->setGeometry(cellRect(index));
        cell->setFont(cellFont());
        cells_.at(index - 1) = cell;
        connect(cell, &ClickableLabel::clicked, this, [this, index] {
            if (const QDate day = dateOf(index); day.isValid())
                Q_EMIT dayClicked(day);
        });
        shape += cellRect(index);
    }
    for (int frame = 0; frame < 2; ++frame) {
        shape += headingRect(frame);
        auto *heading = new QLabel(this);
        heading->setObjectName(QStringLiteral("lblyymm%1").arg(frame));
        heading->setAlignment(Qt::AlignCenter);
        heading->setGeometry(headingRect(frame));
        heading->setFont(headingFont());
        headings_.at(frame) = heading;
    }
    // Clicks between the cells reach the frames' controls below.
    setMask(shape);
}

DayGridView::~DayGridView() = default;

QRect DayGridView::cellRect(int index) const
{
    const int frame = frameOf(index);
    const int n = index - frame * DayGrid::MonthCells - 1; // 0..36 within its frame
    return twipsRect(CellLefts[frame][n % 7], CellTops[frame][n / 7], CellSize, CellSize)
        .translated(frames_.at(frame));
}

QRect DayGridView::headingRect(int frame) const
{
    return HeadingRects[frame].translated(frames_.at(frame));
}

QFont DayGridView::cellFont() const
{
    QFont font = FontFaces::font(QStringLiteral("ＭＳ Ｐゴシック"), 9.75);
    font.setStretch(CellStretch);
    font.setBold(true);
    return font;
}

QFont DayGridView::headingFont() const
{
    return FontFaces::font(QStringLiteral("ＭＳ Ｐゴシック"), 12);
}

void DayGridView::fill(const DayGrid &grid)
{
    grid_ = grid;
    filled_ = true;
    for (int frame = 0; frame < 2; ++frame)
        months_.at(frame) = DateSteps::monthOfKey(grid.monthkey.at(frame));
    const QColor todayBackground = colourOf(grid.todayBackground);
    selected_ = 0;
    for (int index = 1; index <= DayGrid::CellCount; ++index) {
        const GridCell &cell = grid.cell(index);
        DayCell *label = cells_.at(index - 1);
        label->setToolTip(cell.tooltip);
        label->setText(cell.caption);
        // A fresh palette, so nothing of an earlier fill's colours survives.
        QPalette palette;
        palette.setColor(QPalette::WindowText, colourOf(cell.colour));
        if (cell.today)
            palette.setColor(QPalette::Window, todayBackground);
        label->setPalette(palette);
        label->setAutoFillBackground(cell.today);
        label->setMarked(false);
        setBorder(index, cell.today);
        if (cell.today)
            selected_ = index;
    }
    for (int frame = 0; frame < 2; ++frame)
        headings_.at(frame)->setText(grid.headings.at(frame));
}

YearMonth DayGridView::month(int frame) const
{
    return months_.at(frame);
}

void DayGridView::select(const QDate &day)
{
    const int index = cellOf(day);
    if (index == selected_)
        return;
    if (selected_)
        setBorder(selected_, false);
    selected_ = index;
    if (selected_)
        setBorder(selected_, true);
}

void DayGridView::setBorder(int index, bool border)
{
    DayCell *cell = cells_.at(index - 1);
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

void DayGridView::setMarks(const std::array<std::bitset<32>, 2> &days)
{
    for (int index = 1; index <= DayGrid::CellCount; ++index) {
        const QDate day = dateOf(index);
        cells_.at(index - 1)->setMarked(
            day.isValid() && days.at(frameOf(index)).test(std::size_t(day.day())));
    }
}

void DayGridView::setMarked(const QDate &day, bool marked)
{
    if (const int index = cellOf(day))
        cells_.at(index - 1)->setMarked(marked);
}

bool DayGridView::isMarked(int index) const
{
    return cells_.at(index - 1)->isMarked();
}

int DayGridView::cellOf(const QDate &day) const
{
    if (!day.isValid())
        return 0;
    const QString caption = QString::number(day.day());
    for (int frame = 0; frame < 2; ++frame) {
        if (!filled_ || months_.at(frame).year != day.year()
            || months_.at(frame).month != day.month())
            continue;
        for (int k = 1; k <= DayGrid::MonthCells; ++k) {
            const int index = frame * DayGrid::MonthCells + k;
            if (grid_.cell(index).caption == caption)
                return index;
        }
    }
    return 0;
}

QDate DayGridView::dateOf(int index) const
{
    if (!filled_ || index < 1 || index > DayGrid::CellCount)
        return {};
    const int day = grid_.cell(index).caption.toInt(); // 0 for a cell without a day
    if (day < 1)
        return {};
    const YearMonth shown = month(frameOf(index));
    return QDate(shown.year, shown.month, day);
}
