#pragma once

#include "storage/MonthFiles.h"

#include <QDate>
#include <QString>

#include <optional>

// Loading and saving one day's entry in its month file.
class EntryStore {
public:
    explicit EntryStore(const MonthFiles &files) : files_(files) {}

    const MonthFiles &files() const { return files_; }

    // The stored text of the day, "" when there is none or the month cannot be read (no file is
    // created). Nothing when the row was found but its text could not be read: the caller then
    // keeps the text it had.
    std::optional<QString> load(const QDate &day) const;

    // Stores text as the day's row after dbcheck: adds a row (also for ""), deletes the row when
    // the text is "", changes it otherwise. On return the row is on disk. Throws LarkError; a
    // month file that is not a valid database is left exactly as it was.
    void save(const QDate &day, const QString &text) const;

private:
    const MonthFiles &files_;
};
