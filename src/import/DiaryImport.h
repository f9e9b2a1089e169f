#pragma once

#include "backup/BackupContents.h"
#include "backup/MonthRestore.h"
#include "import/ImportKind.h"
#include "import/ImportedDiary.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

class MonthFiles;
class TextCodec;

// Another diary opened for taking in: its months, each as rows of our own month file, beside
// the current month files as the restore shows a backup's. Reading it writes nothing anywhere.
class DiaryImport {
public:
    struct Month {
        int yyyymm = 0;
        int entries = 0; // days with a text in the source
        int currentEntries = 0; // days with a text now (0 when missing or damaged)
        BackupContents::State state = BackupContents::State::Missing;
    };

    // Reads the source at path (a folder or a file, as kind has it). Throws ImportError when the
    // source cannot be read at all; what of it cannot be taken in is listed in skipped().
    static DiaryImport read(
        ImportKind kind, const QString &path, const MonthFiles &files, const TextCodec &codec);

    ImportKind kind() const { return kind_; }
    const QString &path() const { return path_; }
    const QList<Month> &months() const { return months_; }
    const QList<ImportedDiary::Skipped> &skipped() const { return skipped_; }
    // The source's texts of a month by key, as they will be stored.
    QMap<QString, ImportedDiary::Day> days(int yyyymm) const { return days_.value(yyyymm); }

    // Brings month yyyymm in by the restore's day-by-day merge (MonthRestore::mergeIn). Throws
    // LarkError.
    MonthRestore::Outcome bringIn(const MonthFiles &files, int yyyymm, const QDateTime &now) const;

    // A month file image of our schema holding days: only rows go in, nothing else of the
    // source.
    static QByteArray imageOf(int yyyymm, const QMap<QString, ImportedDiary::Day> &days);

private:
    ImportKind kind_ = ImportKind::TextFolder;
    QString path_;
    QList<Month> months_;
    QMap<int, QMap<QString, ImportedDiary::Day>> days_;
    QMap<int, QByteArray> images_;
    QList<ImportedDiary::Skipped> skipped_;
};
