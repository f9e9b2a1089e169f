#pragma once

#include "storage/MonthFileStamp.h"

#include <QString>

#include <map>

class MonthFiles;

// The month files start-up found to be no Jet files, each with the stamp it had then (size,
// times, node), kept in "jetchecked.txt" beside larkpage.ini: at the next start a month file
// whose stamp is the same is known without opening it, so start-up opens only the months
// written, replaced or added since. Only a shortcut: a record that is missing, damaged or could
// not be written means that every month file is looked at again.
class JetCheckRecord {
public:
    explicit JetCheckRecord(const MonthFiles &files);

    static QString fileName() { return QStringLiteral("jetchecked.txt"); }
    QString path() const;

    // The months and stamps recorded; none when there is no whole record.
    std::map<int, MonthFileStamp> read() const;
    // Replaces the record. Not flushed to disk: a record lost to a crash costs one full look.
    void write(const std::map<int, MonthFileStamp> &months) const;

private:
    QString path_;
};
