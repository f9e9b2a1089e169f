#pragma once

#include "platform/FileStatus.h"

#include <QString>

#include <map>
#include <optional>

// What a month file looked like at one moment: enough to tell, without reading it, whether it
// has been written or replaced since (a save replaces the file with a new one). The facts of its
// FileStatus that tell that, in the form the Jet check's record keeps them.
struct MonthFileStamp {
    qint64 size = 0;
    qint64 modifiedNs = 0; // last write, nanoseconds since the epoch
    qint64 changedNs = 0; // last status change
    quint64 node = 0; // the file's node (inode)

    // The stamp of a file's status.
    static MonthFileStamp of(const FileStatus &status);

    friend bool operator==(const MonthFileStamp &, const MonthFileStamp &) = default;

    // Whether the file had not changed for a while at readAtMs (milliseconds since the epoch).
    // Only then does any later change show in its stamp, however coarse the file system's clock:
    // a file read sooner after a change is read again next time.
    bool settledAt(qint64 readAtMs) const;

    // The month files in a data folder ("200211.mdb": 200211) with their stamps, from one
    // listing of the folder.
    static std::map<int, MonthFileStamp> ofFolder(const QString &dataFolder);
    // One month file's stamp; nothing when there is no such file.
    static std::optional<MonthFileStamp> of(const QString &dataFolder, int yyyymm);

    // How long the search and the marks wait for a month file that another program holds
    // locked: a locked month is passed over rather than holding up typing or the grid.
    static constexpr int LockWaitMs = 100;
};
