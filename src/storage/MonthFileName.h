#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The one rule for a month file's name, "YYYYMM.mdb": six ASCII digits, year 0001 to 9999,
// month 01 to 12. Read and written here only, so that the listing, the search, the marks and
// backups all agree on which files are months. Plain code, safe on any thread.
class MonthFileName {
public:
    // The yyyymm a file name stands for ("200211.mdb" → 200211); nothing for any other name,
    // "+20211.mdb" and "000011.mdb" included. The ending's letter case counts unless told
    // otherwise: a folder copied from Windows may hold "200211.MDB", which reads as that month
    // there.
    static std::optional<int> parse(
        QStringView fileName, Qt::CaseSensitivity ending = Qt::CaseSensitive);
    static bool isMonth(QStringView fileName, Qt::CaseSensitivity ending = Qt::CaseSensitive)
    {
        return parse(fileName, ending).has_value();
    }
    // Whether yyyymm names a month the rule allows.
    static bool isMonthNumber(int yyyymm);
    // "200211.mdb" for 200211.
    static QString fileName(int yyyymm);
    static QString fileName(int year, int month) { return fileName(year * 100 + month); }
};
