#pragma once

#include <QDate>
#include <QString>

// A displayed or selected month.
struct YearMonth {
    qint16 year = 0;
    quint8 month = 1; // 1..12

    friend bool operator==(const YearMonth &, const YearMonth &) = default;
};

// The calendar arithmetic of the date actions and the grid fill. A year outside the selection's
// 16-bit range, or a month without a calendar date, throws LarkError, as the original numeric
// types did.
class DateSteps {
public:
    // ">" and "<": the next or previous month, across the turn of the year.
    static YearMonth nextMonth(YearMonth from);
    static YearMonth previousMonth(YearMonth from);
    // ">>" and "<<": the same month in the next or previous year.
    static YearMonth nextYear(YearMonth from);
    static YearMonth previousYear(YearMonth from);

    // Day 1 of the month.
    static QDate firstDay(YearMonth month);
    // The month a date lies in.
    static YearMonth monthOf(const QDate &date);

    // The month key: the year as four digits (at least), then the month as two: "200212".
    static QString monthKey(YearMonth month);
    // The month a key names: all but the last two characters are the year, the last two the month.
    static YearMonth monthOfKey(const QString &key);
    // The month heading, "yyyy年m月": "2002年11月".
    static QString heading(YearMonth month);
    // The cell of a date in its month's grid: the weekday, Sunday 1 to Saturday 7.
    static qint16 weekdayCell(const QDate &date);

    // year as the selection's 16-bit year; throws LarkError (overflow) when it does not fit.
    static qint16 checkedYear(int year);
};
