#include "pages/HistoryPageWriter.h"

#include "pages/PageMerge.h"
#include "platform/ProgramFolder.h"
#include "util/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

#include <exception>

namespace {

// Copies source over target; false when either side fails.
bool copyReplacing(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return false;
    return writeFileAtomically(target, bytes).isEmpty();
}

} // namespace

QString HistoryPageWriter::workFile() const
{
    return folder_.filePath(QStringLiteral("temp.tmp"));
}

QString HistoryPageWriter::failureMessage()
{
    return QStringLiteral("入力データに間違いがあります。");
}

HistoryPageWriter::Outcome HistoryPageWriter::write(
    const QString &site, const QString &page, const QString &date, const QString &history) const
{
    if (site.isEmpty() || !QFileInfo::exists(site))
        return Outcome::Failed;

    const QString work = workFile();
    const QString source
        = !page.isEmpty() && QFileInfo(page).isFile() ? page : pageTemplatePath(folder_);
    if (!copyReplacing(source, work))
        return Outcome::Failed;
    if (page.isEmpty())
        return Outcome::NoFileName;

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
