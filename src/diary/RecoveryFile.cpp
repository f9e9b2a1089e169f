#include "diary/RecoveryFile.h"

#include "platform/ProgramFolder.h"
#include "platform/TextCodec.h"
#include "storage/DateKey.h"
#include "util/UnsavedEntryError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString Prefix = QStringLiteral("recovery-");
const QString Extension = QStringLiteral(".txt");

} // namespace

QString RecoveryFile::fileName(const QDateTime &moment, int copy)
{
    const QString number = copy > 1 ? QStringLiteral("-%1").arg(copy) : QString();
    return Prefix + moment.toString(QStringLiteral("yyyyMMdd-HHmmss")) + number + Extension;
}

bool RecoveryFile::isFileName(const QString &name)
{
    return name.startsWith(Prefix) && name.endsWith(Extension);
}

QStringList RecoveryFile::places(const ProgramFolder &folder)
{
    QStringList folders;
    for (const QString &place : { folder.path(), QDir::homePath(), QDir::tempPath() }) {
        const QString clean = QDir::cleanPath(place);
        if (!place.isEmpty() && !folders.contains(clean))
            folders.append(clean);
    }
    return folders;
}

WriteResult RecoveryFile::write(const QString &folder, const QDateTime &moment, const QString &text,
    const TextCodec &codec, QString &path)
{
    QByteArray bytes = codec.encode(text);
    if (TextCodec::decode(bytes, codec.systemEncoding()) != text)
        bytes = TextCodec::encode(text, TextEncoding::Utf8WithBom);

    const QDir dir(folder);
    QString target = QDir::toNativeSeparators(dir.filePath(fileName(moment)));
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = QDir::toNativeSeparators(dir.filePath(fileName(moment, n)));

    // A new file, never an existing one, and private from the start: the diary is.
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
            QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return WriteResult::failed(file.errorString());
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    if (!written) {
        // A partial copy is no copy: the next place gets the whole text.
        WriteResult failure = WriteResult::failed(file.errorString());
        file.close();
        file.remove();
        return failure;
    }
    file.close();
    path = target;
    return WriteResult::written();
}

void RecoveryFile::rescue(const LarkError &failure, const QDate &day, const QString &text,
    const QStringList &places, const QDateTime &moment, const TextCodec &codec)
{
    if (text.isEmpty())
        throw failure;
    QStringList attempts;
    for (const QString &place : places) {
        QString path;
        const WriteResult written = write(place, moment, text, codec, path);
        if (written.ok()) {
            throw LarkError(failure.number(),
                failure.description()
                    + QStringLiteral(
                        "\n\n保存できなかった %1 の日記は、次のファイルに書き出しました。\n%2")
                          .arg(dateKey(day), path),
                failure.kind());
        }
        attempts.append(QDir::toNativeSeparators(place) + QStringLiteral(": ") + written.reason());
    }
    throw UnsavedEntryError(failure.number(),
        failure.description()
            + QStringLiteral(
                "\n\n保存できなかった %1 の日記は、どこにも書き出せませんでした。\n%2"
                "\n\n日記は画面に残してあります。コピーして別の場所に保存してください。")
                  .arg(dateKey(day), attempts.join(u'\n')),
        failure.kind());
}
