#include "pages/HistoryPageWriter.h"

#include "diary/ProgramFiles.h"
#include "pages/PageMerge.h"
#include "platform/AtomicFile.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>

#include <exception>
#include <optional>

namespace {

// Copies source over target: the bytes copied, or nothing when either side fails.
std::optional<QByteArray> copyReplacing(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError || !writeFileAtomically(target, bytes).ok())
        return std::nullopt;
    return bytes;
}

// True when the page has a line holding the marker (the marker holds no line break, so the
// whole text holds it exactly when one of its lines does).
bool holdsMarker(const QByteArray &page, const TextCodec &codec)
{
    return codec.decode(page).text.contains(QStringView(PageMarker));
}

} // namespace

QString HistoryPageWriter::workFileOf(const ProgramFolder &folder)
{
    return ProgramFiles::historyWorkFile(folder);
}

QString HistoryPageWriter::failureMessage()
{
    return QStringLiteral("入力データに間違いがあります。");
}

QString HistoryPageWriter::noMarkerMessage()
{
    return QStringLiteral("ページに「%1」の行がありません。").arg(QStringView(PageMarker));
}

HistoryPageWriter::Outcome HistoryPageWriter::write(
    const QString &site, const QString &page, const QString &date, const QString &history) const
{
    if (site.isEmpty() || !QFileInfo::exists(site))
        return Outcome::Failed;
    // Writing the page over one of the program's own files would destroy it.
    if (own_.isOwn(page))
        return Outcome::Failed;

    const QString work = workFile();
    const QString source
        = !page.isEmpty() && QFileInfo(page).isFile() ? page : pageTemplatePath(folder_);
    const std::optional<QByteArray> copied = copyReplacing(source, work);
    if (!copied)
        return Outcome::Failed;
    if (page.isEmpty())
        return Outcome::NoFileName;
    if (!holdsMarker(*copied, codec_)) {
        QFile::remove(work);
        return Outcome::NoMarker;
    }

    try {
        const QString body = crlf2br(history);
        mergePage(page, work, { PageBlock { date, body } }, codec_);
    } catch (const std::exception &) {
        return Outcome::Failed;
    }
    if (!QFile::remove(work))
        return Outcome::Failed;
    return Outcome::Written;
}
