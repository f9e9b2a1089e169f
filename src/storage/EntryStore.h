#pragma once

#include "storage/DayVersions.h"
#include "storage/MonthFiles.h"
#include "util/LarkError.h"

#include <QDate>
#include <QString>

#include <optional>

class Clock;

// Loading and saving one day's entry in its month file, and the day's earlier versions.
class EntryStore {
public:
    // Versions are stamped with the system's time.
    explicit EntryStore(const MonthFiles &files);
    // Versions are stamped with clock's time.
    EntryStore(const MonthFiles &files, const Clock &clock)
        : files_(files)
        , clock_(clock)
    {
    }

    // What a load found: the day's stored text, or why it could not be read.
    struct Loaded {
        QString text; // "" when the day has no row
        // Set when the month file is there but could not be read (locked past the busy timeout,
        // damaged, without the table) or the row's text could not be fetched. The stored entry
        // is then unknown, so the caller must not save over it.
        std::optional<LarkError> failure;
    };

    // Loads the day's text; nothing is created or changed. A month without a file, or whose
    // file holds nothing at all (no table, no rows), has no entries.
    Loaded load(const QDate &day) const;

    // Stores text as the day's row after dbcheck: adds a row (also for ""), deletes the row when
    // the text is "", changes it otherwise. A text that this save replaces by another is kept
    // as a version, in the same atomic step as the new text. On return the row is on disk; what
    // dbcheck did with the month file is returned. Throws LarkError; a month file that is not a
    // valid database is left exactly as it was.
    MonthFiles::Checked save(const QDate &day, const QString &text) const;

    // The day's earlier versions, newest first, from the month file and its versions file; none
    // when the month cannot be read.
    QList<DayVersion> versions(const QDate &day) const;

private:
    const MonthFiles &files_;
    const Clock &clock_;
};
