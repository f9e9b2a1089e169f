#pragma once

#include "search/MonthEntries.h"
#include "storage/MonthFileStamp.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

class MonthFiles;

// One earlier year's entry of the same day: its date and its first lines.
struct SameDayRow {
    QDate day;
    QString lines;
};

// The same day in earlier years, the way a diary of several years is read: for a day, the
// entries of its month and day in every earlier year, newest first. The month files are read
// as the search reads them, read-only, and what a month file held is kept while the file stays
// as it was, so following the selection reads almost nothing once each month has been read.
class SameDayList {
public:
    struct Outcome {
        QList<SameDayRow> rows; // newest first
        QStringList unreadable; // months that could not be read, newest first: "2003/04"
    };

    explicit SameDayList(const MonthFiles &files);

    // The rows for day's month and day in the years before day's. Never fails.
    Outcome before(const QDate &day);

    // The day standing for day in year: the same month and day, except that 29 February
    // stands for 28 February in a year without it.
    static QDate sameDayIn(int year, const QDate &day);
    // The first lines of text with something in them, at most MaxLines, joined by " / " and
    // cut to MaxLength characters with "…".
    static QString firstLines(const QString &text);
    // How a row is listed: "2001/11/05（月）　" and its first lines.
    static QString caption(const SameDayRow &row);
    static constexpr int MaxLines = 2;
    static constexpr qsizetype MaxLength = 80;

private:
    struct Month {
        MonthFileStamp stamp;
        bool settled = false;
        std::vector<MonthEntry> entries;
    };

    const MonthFiles &files_;
    std::map<int, Month> months_; // yyyymm
};
