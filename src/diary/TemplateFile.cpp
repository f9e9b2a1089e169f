#include "diary/TemplateFile.h"

#include "platform/AtomicFile.h"
#include "platform/CurrentFolder.h"
#include "platform/ProgramFolder.h"
#include "platform/TextCodec.h"
#include "util/LarkError.h"
#include "util/LineBreaks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int FileNotFoundError = 53;
constexpr int FileAccessError = 75;

} // namespace

QString TemplateFile::filter()
{
    return QStringLiteral("テンプレート(*.tpr)|*.tpr");
}

QString TemplateFile::folder(const ProgramFolder &programFolder)
{
    return programFolder.filePath(QStringLiteral("temprate"));
}

bool TemplateFile::enterFolder(const ProgramFolder &programFolder)
{
    const QString path = folder(programFolder);
    if (!QFileInfo(path).isDir() && !QDir().mkdir(path))
        return false;
    return !CurrentFolder::enter(path);
}

QStringList TemplateFile::readLines(const QString &path, const TextCodec &codec)
{
    QFile file(path);
    if (!file.exists())
        throw LarkError(FileNotFoundError, QStringLiteral("ファイルが見つかりません。"));
    if (!file.open(QIODevice::ReadOnly))
        throw LarkError(FileAccessError, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw LarkError(FileAccessError, file.errorString());

    return LineBreaks::split(codec.decode(bytes).text);
}

QString TemplateFile::appendLines(const QString &text, const QStringList &lines)
{
    QString result = text;
    for (const QString &line : lines)
        result += line + QStringLiteral("\r\n");
    return result;
}

WriteResult TemplateFile::save(const QString &path, const QString &text, const TextCodec &codec)
{
    const QString content = text + QStringLiteral("\r\n");
    TextEncoding encoding = codec.systemEncoding();
    // Closed before the new file replaces it: on Windows a file still open cannot be replaced.
    {
        QFile existing(path);
        if (existing.open(QIODevice::ReadOnly)) {
            const TextEncoding was = codec.decode(existing.readAll()).encoding;
            if (existing.error() == QFileDevice::NoError && existing.size() > 0
                && TextCodec::fits(content, was))
                encoding = was;
        }
    }
    return writeFileAtomically(path, TextCodec::encode(content, encoding), FileAccess::OwnerOnly);
}
