/*
 * Draws a diary page by page through one QPainter that stays open from begin() to finish(). The
 * order is begin(), then addDay() for each day, then finish(); begin() must succeed first, since
 * it sets the width and body height that the layout needs. Text is broken into lines by layOut(),
 * and drawLines() places them one at a time, calling room() before each so that the page turns
 * where needed. y_ and pages_ hold the position between calls.
 */
#include "ui/export/DiaryBook.h"

#include "monthsource/DayHeading.h"
#include "util/LineBreaks.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QTextLayout>

namespace {

// Room between lines beside the font's own height: a fifth of it, easier to read in Japanese.
constexpr qreal LineGap = 0.2;

} // namespace

DiaryBook::DiaryBook(QPagedPaintDevice &device, const QFont &entryFont, const QString &rangeCaption)
    : device_(device)
    , entryFont_(entryFont, &device)
    , headingFont_(entryFont, &device)
    , footerFont_(entryFont, &device)
    , caption_(rangeCaption)
{
    // pointSizeF() is -1 for a font sized in pixels, so 10.5 stands in. From 10 points the heading
    // gets 11 and the footer 8; from 8 points the footer would get 6.4 and is held at 7.
    const qreal points = entryFont.pointSizeF() > 0 ? entryFont.pointSizeF() : 10.5;
    entryFont_.setPointSizeF(points);
    headingFont_.setPointSizeF(points * 1.1);
    headingFont_.setBold(true);
    headingFont_.setItalic(false);
    footerFont_.setPointSizeF(qMax(points * 0.8, 7.0));
    footerFont_.setBold(false);
    footerFont_.setItalic(false);
}

DiaryBook::~DiaryBook()
{
    if (painter_.isActive())
        painter_.end();
}

bool DiaryBook::begin()
{
    if (!painter_.begin(&device_))
        return false;
    width_ = device_.width();
    const QFontMetricsF footerMetrics(footerFont_, &device_);
    // One footer height is the footer's band at the page's foot; the other one and a half keep the
    // text clear of it.
    bodyHeight_ = device_.height() - footerMetrics.height() * 2.5;
    return true;
}

void DiaryBook::layOut(QTextLayout &layout, const QFont &font) const
{
    layout.setFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width_);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
}

void DiaryBook::room(qreal height)
{
    // The first page is there once the painter has begun, so it is counted without newPage().
    // Later, a line taller than the body is still drawn at the top of a page: the y_ > 0 test
    // keeps it from leaving an empty page before it.
    if (pages_ == 0) {
        pages_ = 1;
        y_ = 0;
    } else if (y_ > 0 && y_ + height > bodyHeight_) {
        nextPage();
    }
}

void DiaryBook::nextPage()
{
    // The footer prints pages_, so it has to be drawn before the page is left and the number goes
    // up.
    footer();
    device_.newPage();
    ++pages_;
    y_ = 0;
}

void DiaryBook::footer()
{
    painter_.setFont(footerFont_);
    const QFontMetricsF metrics(footerFont_, &device_);
    const QRectF band(0, device_.height() - metrics.height(), width_, metrics.height());
    painter_.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, caption_);
    painter_.drawText(band, Qt::AlignRight | Qt::AlignVCenter, QString::number(pages_));
}

void DiaryBook::drawLines(QTextLayout &layout, qreal extra)
{
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const qreal height = line.height() * (1 + extra);
        room(height);
        // draw() adds the line's own y within the layout, so that is taken off first: a line at 30
        // in the layout with y_ at 100 is drawn from 70 and lands at 100. The extra room falls
        // below the line.
        line.draw(&painter_, QPointF(0, y_ - line.y()));
        y_ += height;
    }
}

void DiaryBook::addDay(const QDate &day, const QString &text)
{
    QTextLayout heading(dayHeading(day), headingFont_, &device_);
    layOut(heading, headingFont_);
    const qreal headingHeight = heading.boundingRect().height();
    const qreal entryLine = QFontMetricsF(entryFont_, &device_).height() * (1 + LineGap);
    const qreal before = pages_ == 0 || y_ == 0 ? 0 : entryLine;
    const qreal rule = entryLine * 0.4;

    // The heading goes with the entry's first line: a page without room for both is left.
    room(before + headingHeight + rule + entryLine);
    // y_ is tested again because room() may have just turned the page, and at a page's top the gap
    // before the day is dropped.
    if (y_ > 0)
        y_ += before;
    drawLines(heading, 0);
    painter_.setPen(QPen(Qt::black, qMax(1.0, device_.logicalDpiY() / 144.0)));
    painter_.drawLine(QPointF(0, y_ + rule / 3), QPointF(width_, y_ + rule / 3));
    y_ += rule;

    LineBreaks::forEachLine(QStringView(text), [&](const LineBreaks::Line &part) {
        // An empty line has nothing to draw but keeps its height, so blank lines in the entry stay
        // visible.
        if (part.end == part.start) {
            room(entryLine);
            y_ += entryLine;
            return;
        }
        QTextLayout paragraph(text.mid(part.start, part.end - part.start), entryFont_, &device_);
        layOut(paragraph, entryFont_);
        drawLines(paragraph, LineGap);
    });
}

bool DiaryBook::finish()
{
    // Without a day no page was started, so no footer is drawn, but the painter is still ended.
    if (pages_ > 0)
        footer();
    return painter_.end();
}
