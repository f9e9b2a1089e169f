#include "import/AlmanahReader.h"

#include "import/ImportError.h"
#include "storage/SqliteDatabase.h"
#include "util/LarkError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QXmlStreamReader>

namespace {

const QByteArray RichTextMark = "GTKTEXTBUFFERCONTENTS-0001";

[[noreturn]] void refuse(const QString &path, const QString &reason)
{
    throw ImportError(QStringLiteral("このAlmanahの日記は取り込めません。\n%1\n%2")
                          .arg(QDir::toNativeSeparators(path), reason));
}

// GnuPG's output, binary (an OpenPGP packet: the high bit set) or armoured.
bool looksEncrypted(const QByteArray &start)
{
    return (!start.isEmpty() && (uchar(start[0]) & 0x80) != 0)
        || start.startsWith("-----BEGIN PGP MESSAGE-----");
}

QSet<QString> columnsOf(SqliteDatabase &db)
{
    QSet<QString> columns;
    SqliteStatement info = db.prepare("SELECT name FROM pragma_table_info('entries')");
    while (info.step())
        columns.insert(info.text(0).value_or(QString()).toLower());
    return columns;
}

} // namespace

namespace AlmanahReader {

std::optional<QString> textOf(const QByteArray &content)
{
    if (!content.startsWith(RichTextMark))
        return QString::fromUtf8(content);
    const qsizetype header = RichTextMark.size() + 4;
    if (content.size() < header)
        return std::nullopt;
    const quint32 length = quint32(uchar(content[26])) << 24 | quint32(uchar(content[27])) << 16
        | quint32(uchar(content[28])) << 8 | quint32(uchar(content[29]));
    if (length > quint32(content.size() - header))
        return std::nullopt;
    QXmlStreamReader xml(content.mid(header, length));
    QString text;
    int inText = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("text"))
            ++inText;
        else if (xml.isEndElement() && xml.name() == QLatin1String("text"))
            --inText;
        else if (xml.isCharacters() && inText > 0)
            text += xml.text();
    }
    if (xml.hasError())
        return std::nullopt;
    return text;
}

ImportedDiary read(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        refuse(path, QStringLiteral("ファイルを開けません。"));
    const QByteArray start = file.read(64);
    file.close();
    if (path.endsWith(QLatin1String(".encrypted")) || looksEncrypted(start))
        refuse(path,
            QStringLiteral("暗号化されています。Almanahで暗号化を止めてから取り込んでください。"));
    if (!SqliteDatabase::hasDatabaseHeader(path) || start.isEmpty())
        refuse(path, QStringLiteral("Almanahの日記（SQLiteのデータベース）ではありません。"));

    ImportedDiary diary;
    const QDateTime fileTime = QFileInfo(path).lastModified();
    try {
        SqliteDatabase db = SqliteDatabase::openExisting(path, SqliteDatabase::Access::ReadOnly);
        const QSet<QString> columns = columnsOf(db);
        if (!columns.contains(QStringLiteral("year"))
            || !columns.contains(QStringLiteral("content")))
            refuse(path, QStringLiteral("Almanahの日記の表（entries）がありません。"));
        const bool edited = columns.contains(QStringLiteral("edited_year"));
        SqliteStatement rows = db.prepare(edited
                ? "SELECT year, month, day, content, edited_year, edited_month, edited_day "
                  "FROM entries ORDER BY year, month, day"
                : "SELECT year, month, day, content FROM entries ORDER BY year, month, day");
        while (rows.step()) {
            const int year = int(rows.integer(0));
            const int month = int(rows.integer(1));
            const int day = int(rows.integer(2));
            const QString what = QStringLiteral("%1-%2-%3")
                                     .arg(year, 4, 10, QLatin1Char('0'))
                                     .arg(month, 2, 10, QLatin1Char('0'))
                                     .arg(day, 2, 10, QLatin1Char('0'));
            const std::optional<QString> text = textOf(rows.bytes(3));
            if (!text) {
                diary.skip(what, QStringLiteral("書式付きの本文が読めません。"));
                continue;
            }
            QDateTime saved = fileTime;
            if (edited) {
                const QDate editedOn(
                    int(rows.integer(4)), int(rows.integer(5)), int(rows.integer(6)));
                if (editedOn.isValid())
                    saved = editedOn.startOfDay();
            }
            diary.add(what, year, month, day, ImportedDiary::toStoredText(*text), saved);
        }
    } catch (const LarkError &error) {
        refuse(path, error.description());
    }
    return diary;
}

} // namespace AlmanahReader
