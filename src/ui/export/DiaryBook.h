#pragma once

#include <QDate>
#include <QFont>
#include <QPainter>
#include <QString>

class QPagedPaintDevice;
class QTextLayout;

// The diary laid out as a book on a printer or a PDF: each day its heading (date, weekday, era
// year, what the calendar says of it) in bold, a rule, then the entry in the entry's font, in
// horizontal lines across the page's width. Entries flow on across pages line by line, so no
// line is cut or lost; a heading never stays alone at a page's foot. Every page's footer names
// the range on the left and the page's number on the right.
//
// Days are added in order and drawn at once, so a book of any length holds one day in memory.
class DiaryBook {
public:
    // Draws on device's printable area as its page layout has it.
    DiaryBook(QPagedPaintDevice &device, const QFont &entryFont, const QString &rangeCaption);
    ~DiaryBook();
    DiaryBook(const DiaryBook &) = delete;
    DiaryBook &operator=(const DiaryBook &) = delete;

    // False when the device cannot be painted on (the file cannot be written).
    bool begin();
    // A day with text; a day without is left out by the caller.
    void addDay(const QDate &day, const QString &text);
    // Ends the last page. False when the device failed.
    bool finish();

    // The pages drawn so far.
    int pages() const { return pages_; }

private:
    void layOut(QTextLayout &layout, const QFont &font) const;
    void drawLines(QTextLayout &layout, qreal extra);
    void room(qreal height);
    void nextPage();
    void footer();

    QPagedPaintDevice &device_;
    QPainter painter_;
    QFont entryFont_;
    QFont headingFont_;
    QFont footerFont_;
    QString caption_;
    qreal width_ = 0;
    qreal bodyHeight_ = 0; // above the footer
    qreal y_ = 0; // where the next line goes on the page
    int pages_ = 0; // 0 until the first day starts the first page
};
