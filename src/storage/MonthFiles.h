#pragma once

#include "platform/ProgramFolder.h"
#include "storage/MonthLocks.h"

#include <QList>
#include <QString>

#include <functional>

class MonthDatabase;

// The diary's month database files: "nikki/YYYYMM.mdb" under the program's folder, each with
// the one table "nikki" (ymd, bunsho), and the work file "ndb.mdb" used while compacting.
class MonthFiles {
public:
    explicit MonthFiles(const ProgramFolder &folder)
        : folder_(folder)
    {
    }

    const ProgramFolder &programFolder() const { return folder_; }
    // The data folder "nikki" under the program's folder.
    QString dataFolder() const;
    // The month file of year / month (November 2002: .../nikki/200211.mdb).
    QString path(int year, int month) const;
    // The work file "ndb.mdb" in the data folder, beside the month files, so that it lies on
    // their file system. A month file that is a link to elsewhere gets its work file beside
    // its target.
    QString workFile() const;
    // Where older versions made the work file: "ndb.mdb" in the program's folder. A copy left
    // there is still restored.
    QString earlierWorkFile() const;
    // The file a month file's name stands for: a symbolic link's target (a write goes through
    // the link), else the name itself.
    static QString realPath(const QString &dbfile);
    // The yyyymm of every month file in the data folder, ascending.
    QList<int> months() const;
    // Held while a month file is rewritten or copied, by whichever thread does it; dbcheck
    // holds it for its own month.
    std::unique_lock<std::mutex> lockMonth(const QString &dbfile) const
    {
        return locks_.lock(dbfile);
    }

    // What dbcheck did: made the month file anew, or compacted the one there was.
    enum class Checked { Made, Compacted };

    // Makes sure the data folder exists, then compacts the month file when it exists or creates
    // it with the empty table when it does not (or holds no table at all). A work file left by
    // an interrupted compaction whose month file is missing is first restored to its month (the
    // month recorded in it, else the one its rows' keys name); one whose month cannot be told
    // is kept aside as "ndb-month-unknown.mdb", never deleted. A month file that is a symbolic
    // link is written through it; a replaced month file keeps its access rights, a new one is
    // readable by its owner only; one whose target is missing is refused (LarkError), as a
    // medium taken out or a sync folder gone would otherwise get a new month where its target
    // was. The current directory stays as it was. Throws LarkError.
    Checked dbcheck(const QString &dbfile) const;
    // Throws LarkError when dbfile is a symbolic link whose target is missing.
    static void refuseDanglingLink(const QString &dbfile);
    // dbcheck, then change made to the month's rows. When the month file is compacted, change is
    // made in the compacted copy before that copy replaces the month file, so one atomic rename
    // stores both; a new month file gets it in one transaction. On failure the month file is as
    // it was. Throws LarkError.
    Checked dbcheck(
        const QString &dbfile, const std::function<void(MonthDatabase &)> &change) const;
    // Rewrites a closed month file through the work file. Throws LarkError; the month file is never
    // missing at any moment.
    void dbcompact(const QString &dbfile) const;

private:
    // Rewrites the month file dbfile, open as month, through the work file.
    void compact(const QString &dbfile, std::optional<MonthDatabase> month,
        const std::function<void(MonthDatabase &)> &change) const;

    const ProgramFolder &folder_;
    mutable MonthLocks locks_;
};
