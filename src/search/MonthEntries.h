#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// One stored entry with text, as read back from its month file.
struct MonthEntry {
    QDate day;
    QString text;
};

// Reading a month file for the search and the lists built on it: the file is opened read-only,
// waiting only a moment for a lock another program holds, and never created or written.
namespace MonthEntries {

// The entries with text of month yyyymm in the file at path, newest first; rows whose key is
// not one of this month's days are passed over. A file of size 0 holds none. Nothing when the
// file cannot be read.
std::optional<std::vector<MonthEntry>> read(int yyyymm, const QString &path, qint64 size);

} // namespace MonthEntries
