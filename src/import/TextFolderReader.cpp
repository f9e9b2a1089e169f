#include "import/TextFolderReader.h"

#include "import/ImportError.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The date, either "yyyy-MM-dd" or "yyyyMMdd", then an optional time "HHmm[ss]" with or without
// separators, then the extension.
const QRegularExpression &namePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(
            R"(^(?:(\d{4})-(\d{2})-(\d{2})|(\d{4})(\d{2})(\d{2}))(?:[ _T-](\d{2})[:.-]?(\d{2})(?:[:.-]?(\d{2}))?)?\.(?:txt|md|markdown)$)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

bool looksLikeAnEntryFile(const QString &name)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    return suffix == QLatin1String("txt") || suffix == QLatin1String("md")
        || suffix == QLatin1String("markdown");
}

} // namespace

namespace TextFolderReader {

ImportedDiary read(const QString &folder, const TextCodec &codec)
{
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable())
        throw ImportError(QStringLiteral("このフォルダーは読めません。\n%1")
                              .arg(QDir::toNativeSeparators(folder)));

    ImportedDiary diary;
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    const QDir base(folder);
    for (const QString &path : std::as_const(files)) {
        const QString name = QFileInfo(path).fileName();
        const QString shown = QDir::toNativeSeparators(base.relativeFilePath(path));
        const QRegularExpressionMatch match = namePattern().match(name);
        if (!match.hasMatch()) {
            if (looksLikeAnEntryFile(name))
                diary.skip(shown, QStringLiteral("名前が日付ではありません。"));
            continue;
        }
        const int dash = match.capturedLength(1) > 0 ? 1 : 4;
        const int year = match.captured(dash).toInt();
        const int month = match.captured(dash + 1).toInt();
        const int day = match.captured(dash + 2).toInt();
        QDateTime at;
        if (match.capturedLength(7) > 0) {
            const QTime time(match.captured(7).toInt(), match.captured(8).toInt(),
                match.capturedLength(9) > 0 ? match.captured(9).toInt() : 0);
            if (!time.isValid()) {
                diary.skip(shown, QStringLiteral("名前の時刻が正しくありません。"));
                continue;
            }
            at = QDateTime(QDate(year, month, day), time);
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            diary.skip(shown, QStringLiteral("読めません。(%1)").arg(file.errorString()));
            continue;
        }
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            diary.skip(shown, QStringLiteral("読めません。(%1)").arg(file.errorString()));
            continue;
        }
        const QString text = ImportedDiary::toStoredText(codec.decode(bytes).text);
        diary.add(shown, year, month, day, text, QFileInfo(path).lastModified(), at);
    }
    return diary;
}

} // namespace TextFolderReader
