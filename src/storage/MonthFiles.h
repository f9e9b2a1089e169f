#pragma once

#include "platform/ProgramFolder.h"

#include <QString>

// The diary's month database files: "nikki/YYYYMM.mdb" under the program's folder, each with
// the one table "nikki" (ymd, bunsho), and the work file "ndb.mdb" used while compacting.
class MonthFiles {
public:
    explicit MonthFiles(const ProgramFolder &folder) : folder_(folder) {}

    const ProgramFolder &programFolder() const { return folder_; }
    // The data folder "nikki" under the program's folder.
    QString dataFolder() const;
    // The month file of year / month (November 2002: .../nikki/200211.mdb).
    QString path(int year, int month) const;
    // The work file "ndb.mdb" in the program's folder.
    QString workFile() const;

    // Makes sure the data folder exists, then compacts the month file when it exists or creates
    // it with the empty table when it does not. A work file left by an interrupted compaction
    // whose month file is missing is first restored to its month. Throws LarkError.
    void dbcheck(const QString &dbfile) const;
    // Rewrites a closed month file through the work file; leaves the program's folder current.
    // Throws LarkError; the month file is never missing at any moment.
    void dbcompact(const QString &dbfile) const;

private:
    const ProgramFolder &folder_;
};
