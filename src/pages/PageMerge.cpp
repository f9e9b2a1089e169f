#include "pages/PageMerge.h"

#include "diary/ProgramFiles.h"
#include "platform/AtomicFile.h"
#include "platform/ProgramFolder.h"
#include "platform/SystemActions.h"
#include "util/LarkError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Error numbers as the program has always reported file failures.
constexpr int FileNotFound = 53;
constexpr int DeviceIoError = 57;
constexpr int PathFileAccessError = 75;

const QString Crlf = QStringLiteral("\r\n");

QByteArray readTemplate(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const bool missing = !QFileInfo::exists(path);
        throw LarkError(missing ? FileNotFound : PathFileAccessError, file.errorString());
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw LarkError(DeviceIoError, file.errorString());
    return bytes;
}

void appendBlocks(QString &page, const QList<PageBlock> &blocks)
{
    for (const PageBlock &block : blocks) {
        page += u"<H1>";
        page += block.heading;
        page += u"</H1>\r\n<H2>";
        page += block.body;
        page += u"</H2>\r\n";
    }
}

} // namespace

QString crlf2br(const QString &text)
{
    const QStringView source(text);
    const QStringView pair(Crlf);

    qsizetype pairs = 0;
    for (qsizetype at = source.indexOf(pair); at >= 0; at = source.indexOf(pair, at + 2))
        ++pairs;
    if (pairs == 0)
        return text;

    // One pass over the text, the result's room reserved up front: four characters a pair.
    QString result;
    result.reserve(text.size() + 4 * pairs);
    qsizetype from = 0;
    for (qsizetype at = source.indexOf(pair); at >= 0; at = source.indexOf(pair, at + 2)) {
        result += source.sliced(from, at + 1 - from); // up to and including the CR
        result += u"<BR>";
        from = at + 1; // the LF starts the next piece
    }
    result += source.sliced(from);
    return result;
}

void mergePage(const QString &outputPath, const QString &templatePath,
    const QList<PageBlock> &blocks, const TextCodec &codec)
{
    const TextCodec::Decoded tmpl = codec.decode(readTemplate(templatePath));
    const QStringView text(tmpl.text);
    const QStringView marker(PageMarker);

    qsizetype blocksSize = 0;
    for (const PageBlock &block : blocks)
        blocksSize += block.heading.size() + block.body.size() + 22;

    QString page;
    page.reserve(text.size() + text.size() / 16 + 2);

    // A line ends at CR LF or at a CR standing alone; a LF standing alone stays in the line.
    // The marker holds no CR, so a line holds it when its next place lies before the line's end.
    qsizetype nextMarker = text.indexOf(marker);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\r', start);
        qsizetype next;
        if (end < 0) {
            end = text.size();
            next = end;
        } else {
            next = end + 1 < text.size() && text[end + 1] == u'\n' ? end + 2 : end + 1;
        }
        page += text.sliced(start, end - start);
        page += Crlf;
        if (nextMarker >= 0 && nextMarker < end) {
            page.reserve(page.size() + blocksSize + (text.size() - next));
            appendBlocks(page, blocks);
            nextMarker = text.indexOf(marker, next);
        }
        start = next;
    }

    // The page goes out in its template's encoding; what that cannot hold (an emoji with a
    // code page 932 template) becomes a numeric character reference, which every browser reads.
    const QByteArray bytes = TextCodec::encode(page, tmpl.encoding, true);
    const WriteResult written = writeFileAtomically(outputPath, bytes);
    if (!written.ok())
        throw LarkError(PathFileAccessError, written.reason());
}

QString pageTemplatePath(const ProgramFolder &folder)
{
    return ProgramFiles::pageTemplate(folder);
}

void openPageTemplate(SystemActions &system, const ProgramFolder &folder,
    const std::function<void(const QString &message)> &failed)
{
    const QString file = pageTemplatePath(folder);
    system.openReporting(file, folder.path(), [file, failed](const QString &reason) {
        failed(QStringLiteral("スタイルのファイルを開けませんでした。\n%1\n\n%2")
                   .arg(QDir::toNativeSeparators(file), reason));
    });
}
