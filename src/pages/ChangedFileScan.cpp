#include "pages/ChangedFileScan.h"

#include "pages/filetime.h"
#include "platform/NativePath.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <vector>

namespace {

// Entries of one folder between two progress calls.
constexpr unsigned ProgressEvery = 4096;

} // namespace

ChangedFileScan::ChangedFileScan(Request request, SentenceLookup sentence)
    : request_(std::move(request))
    , sentence_(std::move(sentence))
{
}

QString ChangedFileScan::defaultSentence()
{
    return QStringLiteral("を更新しました。");
}

QString ChangedFileScan::failureMessage(const QString &folder, const QString &reason)
{
    return QStringLiteral("FileGet Error(DIR=") + folder + QStringLiteral(")　　") + reason;
}

void ChangedFileScan::run()
{
    scanfolder(request_.folder, QFile::encodeName(request_.folder).toStdString());
}

QString ChangedFileScan::takeLines()
{
    QString taken;
    taken.swap(lines_);
    return taken;
}

void ChangedFileScan::fail(const QString &F, int error)
{
    if (onFailure)
        onFailure(failureMessage(F, FolderListing::describe(error)));
}

void ChangedFileScan::scanfolder(const QString &F, const std::string &nativeF)
{
    if (onFolder)
        onFolder(F);

    FolderListing listing(nativeF);
    if (listing.error() != 0) {
        fail(F, listing.error());
        return;
    }
    if (const auto self = listing.identity(); self && !visited_.insert(*self).second)
        return; // reached again through a link: already walked (or being walked)

    std::vector<std::string> subfolders;
    for (unsigned entries = 1;; ++entries) {
        if (entries % ProgressEvery == 0 && onFolder)
            onFolder(F);
        const std::optional<FolderListing::Entry> entry = listing.next();
        if (!entry) {
            if (listing.error() != 0) {
                fail(F, listing.error());
                return;
            }
            break;
        }
        std::optional<std::time_t> lastWrite;
        bool isFolder = entry->kind == FolderListing::Kind::Folder;
        if (entry->kind == FolderListing::Kind::Other) {
            // A link or an entry of unknown kind: what it leads to decides. A broken link is a
            // file whose time cannot be read.
            if (const auto status = listing.status(entry->name)) {
                isFolder = status->isFolder();
                lastWrite = status->modified.seconds;
            }
        }
        if (isFolder)
            subfolders.emplace_back(entry->name);
        else
            consider(listing, entry->name, lastWrite, F);
    }
    listing.close();

    const QString separator(QDir::separator());
    for (const std::string &name : subfolders)
        scanfolder(F + separator + QFile::decodeName(name.c_str()), nativeF + '/' + name);
}

void ChangedFileScan::consider(const FolderListing &listing, const char *name,
    std::optional<std::time_t> lastWrite, const QString &F)
{
    // The extension of F + separator + name as cPath's GetExt gives it: a name holds no
    // separator, so it is what follows the name's last dot.
    const std::string_view whole(name);
    const size_t dot = whole.rfind('.');
    const Extension &kind
        = extension(dot == std::string_view::npos ? std::string_view() : whole.substr(dot + 1));
    if (kind.excluded)
        return;

    if (!lastWrite) {
        if (const auto status = listing.status(name))
            lastWrite = status->modified.seconds;
    }
    char text[48];
    const int length = lastWrite ? filetimeText(*lastWrite, text) : 0;
    if (!dateReached(text, std::min(length, 10)))
        return;

    const QString fileName = QFile::decodeName(name);
    if (sameNativePath(request_.historyPage, F + QDir::separator() + fileName))
        return;
    lines_ += fileName;
    lines_ += kind.sentence;
    lines_ += QLatin1String("\r\n");
    ++listed_;
}

const ChangedFileScan::Extension &ChangedFileScan::extension(std::string_view raw)
{
    const auto found = extensions_.find(raw);
    if (found != extensions_.end())
        return found->second;
    const QString lower
        = QFile::decodeName(QByteArray(raw.data(), qsizetype(raw.size()))).toLower();
    Extension kind;
    // Any run of characters counts, so "html" leaves out "htm" too; "" is in every non-empty text.
    kind.excluded = !request_.exclusion.isEmpty() && request_.exclusion.contains(lower);
    kind.sentence = sentence_ ? sentence_(lower) : QString();
    if (kind.sentence.isEmpty())
        kind.sentence = defaultSentence();
    return extensions_.emplace(std::string(raw), std::move(kind)).first->second;
}

bool ChangedFileScan::dateReached(const char *text, int length) const
{
    // Character by character by character code, as text.
    const QString &date = request_.date;
    const qsizetype common = std::min<qsizetype>(length, date.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t mine = static_cast<unsigned char>(text[i]);
        const char16_t theirs = date.at(i).unicode();
        if (mine != theirs)
            return mine > theirs;
    }
    return length >= date.size();
}
