#include "storage/MonthFileStamp.h"

#include "platform/FolderListing.h"
#include "storage/MonthFileName.h"

#include <QFile>

namespace {

// A change made this soon before a read may carry the same times as the file had when read.
constexpr qint64 SettledAfterMs = 2000;

// A moment in nanoseconds since the epoch; one past the year 2262, which 64 bits cannot hold,
// wraps round and still tells one moment from another.
qint64 nanosecondsOf(const FileStatus::Time &time)
{
    return qint64(quint64(time.seconds) * 1000000000u + quint64(time.nanoseconds));
}

} // namespace

MonthFileStamp MonthFileStamp::of(const FileStatus &status)
{
    return { status.size, nanosecondsOf(status.modified), nanosecondsOf(status.changed),
        status.identity.node };
}

bool MonthFileStamp::settledAt(qint64 readAtMs) const
{
    return readAtMs - modifiedNs / 1000000 > SettledAfterMs;
}

std::map<int, MonthFileStamp> MonthFileStamp::ofFolder(const QString &dataFolder)
{
    std::map<int, MonthFileStamp> present;
    FolderListing listing(QFile::encodeName(dataFolder).toStdString());
    while (const std::optional<FolderListing::Entry> entry = listing.next()) {
        if (entry->kind == FolderListing::Kind::Folder)
            continue;
        const std::optional<int> yyyymm = MonthFileName::parse(QString::fromLatin1(entry->name));
        if (!yyyymm)
            continue;
        const std::optional<FileStatus> status = listing.status(entry->name);
        if (status && !status->isFolder())
            present.insert_or_assign(*yyyymm, of(*status));
    }
    return present;
}

std::optional<MonthFileStamp> MonthFileStamp::of(const QString &dataFolder, int yyyymm)
{
    const FolderListing listing(QFile::encodeName(dataFolder).toStdString());
    const QByteArray name = MonthFileName::fileName(yyyymm).toLatin1();
    const std::optional<FileStatus> status = listing.status(name.constData());
    if (!status || status->isFolder())
        return std::nullopt;
    return of(*status);
}
