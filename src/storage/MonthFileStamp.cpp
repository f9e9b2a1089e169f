#include "storage/MonthFileStamp.h"

#include "platform/FolderListing.h"
#include "storage/MonthFileName.h"

#include <QFile>

namespace {

// A change made this soon before a read may carry the same times as the file had when read.
constexpr qint64 SettledAfterMs = 2000;

MonthFileStamp stampOf(const FolderListing::Status &status)
{
    return { status.size, status.lastWriteNs, status.changeNs, status.node };
}

} // namespace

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
        const std::optional<FolderListing::Status> status = listing.status(entry->name);
        if (status && !status->folder)
            present.insert_or_assign(*yyyymm, stampOf(*status));
    }
    return present;
}

std::optional<MonthFileStamp> MonthFileStamp::of(const QString &dataFolder, int yyyymm)
{
    const FolderListing listing(QFile::encodeName(dataFolder).toStdString());
    const QByteArray name = MonthFileName::fileName(yyyymm).toLatin1();
    const std::optional<FolderListing::Status> status = listing.status(name.constData());
    if (!status || status->folder)
        return std::nullopt;
    return stampOf(*status);
}
