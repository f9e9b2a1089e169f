#pragma once

#include "DiaryText.h"
#include "storage/MonthFiles.h"

#include <QDate>

#include <sqlite3.h>

#include <stdexcept>

// A diary as a user has it after years of writing: every day up to last has an entry of 1 to
// 4 KB of Japanese text, the same for the same day. Month files are made by the program's own
// dbcheck, then filled in one transaction each.
inline QString seededEntry(const QDate &day)
{
    const auto seed = static_cast<unsigned>(day.toJulianDay());
    return diaryText(1024 + (seed * 2654435761u) % (3 * 1024), seed);
}

// Fills every day from first to last with entry(day), one transaction per month file.
template <typename Entry>
void seedDays(const MonthFiles &files, const QDate &first, const QDate &last, Entry entry)
{
    for (QDate month(first.year(), first.month(), 1); month <= last; month = month.addMonths(1)) {
        const QString path = files.path(month.year(), month.month());
        files.dbcheck(path);
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr)
            != SQLITE_OK)
            throw std::runtime_error("cannot open a month file");
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(
            db, "INSERT INTO nikki (ymd, bunsho) VALUES (?1, ?2)", -1, &insert, nullptr);
        for (QDate day = month; day.month() == month.month() && day <= last; day = day.addDays(1)) {
            if (day < first)
                continue;
            const QByteArray key = day.toString(QStringLiteral("yyyy/MM/dd")).toUtf8();
            const QByteArray text = QString(entry(day)).toUtf8();
            sqlite3_bind_text(insert, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(insert) != SQLITE_DONE)
                throw std::runtime_error("cannot seed a month file");
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot seed a month file");
        sqlite3_close(db);
    }
}

inline void seedDiary(const MonthFiles &files, const QDate &last, int years)
{
    seedDays(files, last.addYears(-years).addDays(1), last, seededEntry);
}
