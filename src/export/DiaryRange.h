#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class MonthFiles;

// The days from one date to another, both included, that the diary leaves the window in (a
// print, a PDF, text files).
struct DiaryRange {
    QDate from;
    QDate to;

    bool isValid() const { return from.isValid() && to.isValid() && from <= to; }
    // "2026年1月1日〜2026年12月31日", as the footer and the messages name it.
    QString caption() const;

    // The quick choices: the month and the year of today, and every month the diary has a file
    // for (today's month when it has none).
    static DiaryRange month(const QDate &today);
    static DiaryRange year(const QDate &today);
    static DiaryRange everything(const MonthFiles &files, const QDate &today);
};

// One day's entry as stored: its text exactly as in the month file.
struct DiaryDay {
    QDate day;
    QString text;
};

// The entries of a range, read month by month from the month files, oldest day first. Files are
// opened read-only and nothing is created; days without text are left out.
class RangeEntries {
public:
    struct Outcome {
        QStringList unreadable; // months that could not be read: "2003/04"
        bool stopped = false; // visit asked to stop
    };

    // Calls visit for each month of the range that has entries, with the month's days in order;
    // visit returns false to stop. progress, when given, hears of each month read (done, total).
    static Outcome read(const MonthFiles &files, const DiaryRange &range,
        const std::function<bool(const QList<DiaryDay> &)> &visit,
        const std::function<void(int, int)> &progress = {});

    // The days with text of year / month, in order; nothing for a month without a file. Throws
    // LarkError when the file cannot be read.
    static QList<DiaryDay> month(const MonthFiles &files, int year, int month);
};
