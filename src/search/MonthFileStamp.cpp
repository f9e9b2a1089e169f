#include "search/MonthFileStamp.h"

#include "platform/FolderListing.h"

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

int MonthFileStamp::monthOfFileName(QStringView name)
{
    // Read by hand: it is also read on helper threads, and for every file of the folder.
    if (name.size() != 10 || !name.endsWith(QLatin1String(".mdb")))
        return 0;
    int yyyymm = 0;
    for (int i = 0; i < 6; ++i) {
        const char16_t c = name.at(i).unicode();
        if (c < u'0' || c > u'9')
            return 0;
        yyyymm = yyyymm * 10 + (c - u'0');
    }
    const int month = yyyymm % 100;
    return month >= 1 && month <= 12 ? yyyymm : 0;
}

std::map<int, MonthFileStamp> MonthFileStamp::ofFolder(const QString &dataFolder)
{
    std::map<int, MonthFileStamp> present;
    FolderListing listing(QFile::encodeName(dataFolder).toStdString());
    while (const std::optional<FolderListing::Entry> entry = listing.next()) {
        if (entry->kind == FolderListing::Kind::Folder)
            continue;
        const int yyyymm = monthOfFileName(QString::fromLatin1(entry->name));
        if (!yyyymm)
            continue;
        const std::optional<FolderListing::Status> status = listing.status(entry->name);
        if (status && !status->folder)
            present.insert_or_assign(yyyymm, stampOf(*status));
    }
    return present;
}

std::optional<MonthFileStamp> MonthFileStamp::of(const QString &dataFolder, int yyyymm)
{
    const FolderListing listing(QFile::encodeName(dataFolder).toStdString());
    const QByteArray name = QByteArray::number(yyyymm).rightJustified(6, '0') + ".mdb";
    const std::optional<FolderListing::Status> status = listing.status(name.constData());
    if (!status || status->folder)
        return std::nullopt;
    return stampOf(*status);
}
