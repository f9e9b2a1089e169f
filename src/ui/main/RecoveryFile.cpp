#include "ui/main/RecoveryFile.h"

#include "platform/ProgramFolder.h"
#include "platform/TextCodec.h"
#include "storage/DateKey.h"
#include "util/AtomicFile.h"

#include <QFileInfo>

QString RecoveryFile::fileName(const QDateTime &moment)
{
    return QStringLiteral("recovery-") + moment.toString(QStringLiteral("yyyyMMdd-HHmmss"))
        + QStringLiteral(".txt");
}

QString RecoveryFile::write(const ProgramFolder &folder, const QDateTime &moment,
    const QString &text, const TextCodec &codec, QString *error)
{
    QString path = folder.filePath(fileName(moment));
    for (int n = 2; QFileInfo::exists(path); ++n) {
        path = folder.filePath(QStringLiteral("recovery-")
            + moment.toString(QStringLiteral("yyyyMMdd-HHmmss"))
            + QStringLiteral("-%1.txt").arg(n));
    }

    QByteArray bytes = codec.encode(text);
    if (TextCodec::decode(bytes, codec.systemEncoding()) != text)
        bytes = TextCodec::encode(text, TextEncoding::Utf8WithBom);

    const QString failure = writeFileAtomically(path, bytes);
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return QString();
    }
    return path;
}

LarkError RecoveryFile::rescue(const LarkError &failure, const QDate &day, const QString &text,
    const ProgramFolder &folder, const QDateTime &moment, const TextCodec &codec)
{
    if (text.isEmpty())
        return failure;
    QString error;
    const QString path = write(folder, moment, text, codec, &error);
    QString description = failure.description() + QStringLiteral("\n\n");
    if (!path.isEmpty())
        description
            += QStringLiteral("保存できなかった %1 の日記は、次のファイルに書き出しました。\n%2")
                   .arg(dateKey(day), path);
    else
        description += QStringLiteral("保存できなかった %1 の日記を書き出せませんでした。\n%2")
                           .arg(dateKey(day), error);
    return LarkError(failure.number(), description);
}
