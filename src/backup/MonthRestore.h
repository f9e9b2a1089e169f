#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

class MonthFiles;

// Puts a month from a backup back in its place.
namespace MonthRestore {

struct Outcome {
    QString keptAside; // where the replaced month file was kept; "" when there was none
    int added = 0; // days the merge took from the backup
    int replaced = 0; // days whose newer text came from the backup
    int kept = 0; // days whose newer text stayed, the backup's becoming a version
    bool changed = false; // whether the month file was written
};

// When a day's text of the month being brought in was written, by its key.
using DayTime = std::function<QDateTime(const QString &key)>;

// Restores month yyyymm from copy (a checked month file of a backup written at backupModified,
// BackupContents::copy), which is only read. Without merge the month becomes the backup's, the
// current texts it replaces or removes becoming versions; with merge ("新しい方を残す") the current
// month stays and takes, day by day, the days it lacks and the newer of each day's two texts, the
// other text becoming a version. Either way no version is lost and the backup's come along. The
// current month file is first copied aside as "YYYYMM.mdb.yyyyMMdd-hhmmss" (now), never simply
// overwritten; the new one, its versions included, is made beside its place and renamed in, so at
// every moment the month file is either the old one or the new one. Throws LarkError.
Outcome restore(const MonthFiles &files, int yyyymm, const QString &copy,
    const QDateTime &backupModified, bool merge, const QDateTime &now);

// What a restore without merging does to the texts of a month: days whose text it replaces,
// removes, or brings where there is none now. A month file that cannot be read has no texts.
struct Changes {
    int added = 0;
    int replaced = 0;
    int removed = 0;
};
Changes changesOf(const MonthFiles &files, int yyyymm, const QString &copy);

// Removes the work files ("YYYYMM.mdb.restore" and its journal) a restore that was killed left
// beside the month files (or beside the files they link to), and the copies of a backup's months
// (BackupContents). Only while no restore runs: at
// the start, once the program's folder is locked.
void removeLeftovers(const MonthFiles &files);

// Brings the rows of image (a month built from another diary's rows, of our own schema) into
// month yyyymm by restore's day-by-day merge: the month takes the days it lacks and the newer of
// each day's two texts (savedAt tells when the incoming one was written), the other becoming a
// version; nothing is removed. A month that is missing (or damaged) becomes image, the damaged
// file kept aside, all its days counted as added. When the merge changes nothing the month file is
// left as it is, so bringing the same rows in again does nothing. Throws LarkError.
Outcome mergeIn(const MonthFiles &files, int yyyymm, const QByteArray &image,
    const DayTime &savedAt, const QDateTime &now);

} // namespace MonthRestore
