#include "import/ProgramFolderReader.h"

#include "import/ImportError.h"
#include "import/MonthRowsReader.h"
#include "platform/DiskOps.h"
#include "storage/DateKey.h"
#include "storage/MonthFileName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

std::optional<QByteArray> bytesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

void copyBytes(const QString &from, const QString &to)
{
    const std::optional<QByteArray> bytes = bytesOf(from);
    if (!bytes)
        throw ImportError(QStringLiteral("読めません: %1").arg(QDir::toNativeSeparators(from)));
    QFile file(to);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(*bytes) != bytes->size()
        || !file.flush()) {
        const QString reason = file.errorString();
        file.close();
        if (file.exists() && file.size() != bytes->size())
            file.remove();
        throw ImportError(
            QStringLiteral("書き込めません: %1（%2）").arg(QDir::toNativeSeparators(to), reason));
    }
    file.close();
    DiskOps::syncFile(to);
}

} // namespace

namespace ProgramFolderReader {

QString programFolderOf(const QString &folder)
{
    const QDir dir(folder);
    if (dir.dirName().compare(QLatin1String("nikki"), Qt::CaseInsensitive) == 0
        && !dir.exists(QStringLiteral("nikki")))
        return QFileInfo(dir.absolutePath()).absolutePath();
    return dir.absolutePath();
}

ImportedDiary read(const QString &folder, const QString &ourFolder)
{
    const QString program = programFolderOf(folder);
    const QString data = QDir(program).filePath(QStringLiteral("nikki"));
    if (!QFileInfo(data).isDir())
        throw ImportError(QStringLiteral("日記のフォルダー（nikki）がありません。\n%1")
                              .arg(QDir::toNativeSeparators(program)));
    if (QFileInfo(program).canonicalFilePath() == QFileInfo(ourFolder).canonicalFilePath())
        throw ImportError(QStringLiteral("この日記自身のフォルダーです。\n%1")
                              .arg(QDir::toNativeSeparators(program)));

    ImportedDiary diary;
    const QStringList names = QDir(data).entryList(QDir::Files, QDir::Name);
    for (const QString &name : names) {
        // Copied from Windows, a month may end in ".MDB".
        if (!MonthFileName::isMonth(name, Qt::CaseInsensitive))
            continue;
        const QString path = QDir(data).filePath(name);
        QList<MonthRowsReader::Row> rows;
        try {
            rows = MonthRowsReader::read(path);
        } catch (const ImportError &error) {
            diary.skip(name, error.message());
            continue;
        }
        const QDateTime saved = QFileInfo(path).lastModified();
        for (const MonthRowsReader::Row &row : std::as_const(rows)) {
            const QString what = QStringLiteral("%1 の %2").arg(name, row.key);
            const std::optional<QDate> day = dateOfKey(row.key);
            if (!day) {
                if (!row.text.isEmpty())
                    diary.skip(what, QStringLiteral("日付が正しくありません。"));
                continue;
            }
            diary.add(what, day->year(), day->month(), day->day(), row.text, saved);
        }
    }
    return diary;
}

QStringList copyTemplates(const QString &sourceFolder, const QString &ourTemplates)
{
    const QDir source(QDir(programFolderOf(sourceFolder)).filePath(QStringLiteral("temprate")));
    if (!source.exists())
        return {};
    const QStringList names
        = source.entryList({ QStringLiteral("*.tpr") }, QDir::Files, QDir::Name);
    if (names.isEmpty())
        return {};
    if (!QFileInfo(ourTemplates).isDir() && !QDir().mkpath(ourTemplates))
        throw ImportError(QStringLiteral("テンプレートのフォルダーを作れません: %1")
                              .arg(QDir::toNativeSeparators(ourTemplates)));
    const QDir ours(ourTemplates);
    QStringList written;
    for (const QString &name : names) {
        const QString from = source.filePath(name);
        const std::optional<QByteArray> bytes = bytesOf(from);
        if (!bytes)
            throw ImportError(QStringLiteral("読めません: %1").arg(QDir::toNativeSeparators(from)));
        const QString base = QFileInfo(name).completeBaseName();
        const QString suffix = QFileInfo(name).suffix();
        QString target = name;
        bool present = false;
        for (int n = 2; ours.exists(target); ++n) {
            if (bytesOf(ours.filePath(target)) == bytes) {
                present = true;
                break;
            }
            target = QStringLiteral("%1 (%2).%3").arg(base).arg(n).arg(suffix);
        }
        if (present)
            continue;
        copyBytes(from, ours.filePath(target));
        written.append(target);
    }
    return written;
}

std::optional<QString> copyPageTemplate(
    const QString &sourceFolder, const QString &ourPage, const QDateTime &now)
{
    const QString from = QDir(programFolderOf(sourceFolder)).filePath(QStringLiteral("html.txt"));
    if (!QFileInfo(from).isFile())
        return std::nullopt;
    const std::optional<QByteArray> theirs = bytesOf(from);
    if (!theirs)
        throw ImportError(QStringLiteral("読めません: %1").arg(QDir::toNativeSeparators(from)));
    QString aside;
    if (QFileInfo::exists(ourPage)) {
        if (bytesOf(ourPage) == theirs)
            return std::nullopt;
        const QString base
            = ourPage + QLatin1Char('.') + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
        aside = base;
        for (int n = 2; QFileInfo::exists(aside); ++n)
            aside = base + QLatin1Char('-') + QString::number(n);
        if (!QFile::copy(ourPage, aside))
            throw ImportError(
                QStringLiteral("コピーできません: %1").arg(QDir::toNativeSeparators(aside)));
        DiskOps::syncFile(aside);
    }
    const QString fresh = ourPage + QStringLiteral(".import");
    DiskOps::removeFileQuietly(fresh);
    copyBytes(from, fresh);
    try {
        DiskOps::replaceFile(fresh, ourPage);
    } catch (...) {
        DiskOps::removeFileQuietly(fresh);
        throw ImportError(
            QStringLiteral("書き込めません: %1").arg(QDir::toNativeSeparators(ourPage)));
    }
    return aside;
}

} // namespace ProgramFolderReader
