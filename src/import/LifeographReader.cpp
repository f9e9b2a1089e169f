#include "import/LifeographReader.h"

#include "import/ImportError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <deque>

namespace {

[[noreturn]] void refuse(const QString &name, const QString &reason)
{
    throw ImportError(QStringLiteral("このLifeographの日記は取り込めません。\n%1\n%2")
                          .arg(QDir::toNativeSeparators(name), reason));
}

struct Entry {
    QString what;
    int year = 0;
    int month = 0;
    int day = 0;
    QDateTime at; // for the order of entries of a day
    QDateTime edited;
    bool dated = false;
    bool trashed = false;
    QStringList paragraphs;
};

// Lifeograph 3 dates: the decimal digits YYYYMMDD, a separating 0, then HHMMSS.
void readDecimalDate(Entry &entry, quint64 value)
{
    entry.year = int(value / 100000000000ULL % 10000);
    entry.month = int(value / 1000000000ULL % 100);
    entry.day = int(value / 10000000ULL % 100);
    const QTime time(int(value / 10000 % 100), int(value / 100 % 100), int(value % 100));
    entry.dated = entry.month > 0;
    const QDate date(entry.year, entry.month, entry.day);
    if (date.isValid() && time.isValid())
        entry.at = QDateTime(date, time);
}

QDateTime decimalDateTime(quint64 value)
{
    const QDate date(int(value / 100000000000ULL % 10000), int(value / 1000000000ULL % 100),
        int(value / 10000000ULL % 100));
    const QTime time(int(value / 10000 % 100), int(value / 100 % 100), int(value % 100));
    return date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
}

// Lifeograph 2 dates: bits of one number, the year from bit 20, the month from bit 16, the day
// from bit 11, an order within the day below; a set top bit marks a chapter with no day.
void readPackedDate(Entry &entry, quint64 value)
{
    entry.dated = (value & 0x80000000ULL) == 0;
    entry.year = int((value & 0x7FF80000ULL) >> 19);
    entry.month = int((value & 0x78000ULL) >> 15);
    entry.day = int((value & 0x7C00ULL) >> 10);
    const QDate date(entry.year, entry.month, entry.day);
    if (date.isValid())
        entry.at = QDateTime(date, QTime(0, 0)).addSecs(qint64(value & 0x3FF));
}

} // namespace

namespace LifeographReader {

ImportedDiary parse(const QByteArray &bytes, const QString &name, const QDateTime &fileTime)
{
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    if (lines.isEmpty() || lines.first() != "LIFEOGRAPHDB")
        refuse(name, QStringLiteral("Lifeographの日記ファイルではありません。"));
    int version = 0;
    qsizetype i = 1;
    for (; i < lines.size() && !lines[i].isEmpty(); ++i) {
        const QByteArray &line = lines[i];
        if (line.startsWith("V "))
            version = line.mid(2).trimmed().toInt();
        else if (line.startsWith("E ") && line.mid(2).startsWith('y'))
            refuse(name,
                QStringLiteral("暗号化されています。Lifeographで暗号化を外して保存してから"
                               "取り込んでください。"));
    }
    if (version < 2000)
        refuse(name,
            QStringLiteral("古い形式（%1）の日記です。Lifeograph 2以降で開いて保存し直してから"
                           "取り込んでください。")
                .arg(version));
    if (version >= 4000)
        refuse(name, QStringLiteral("この形式（%1）の日記はまだ読めません。").arg(version));
    const bool decimalDates = version > 2000;

    // A deque keeps the entry being read where it is while more are added.
    std::deque<Entry> entries;
    Entry *entry = nullptr;
    for (++i; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]);
        if (line.size() < 2)
            continue;
        if (line[0] == u'I' || (line[0] != u'E' && line[0] != u'N')) {
            entry = nullptr; // another kind of element starts
            continue;
        }
        if (line[0] != u'E')
            continue;
        if (line[1] == u' ') {
            entry = &entries.emplace_back();
            const int dateAt = decimalDates ? 17 : 6;
            bool number = false;
            const quint64 value = line.mid(dateAt).trimmed().toULongLong(&number);
            entry->trashed = line.size() > 3 && line[3] == u'T';
            if (!number) {
                entry->what = line;
                continue;
            }
            if (decimalDates)
                readDecimalDate(*entry, value);
            else
                readPackedDate(*entry, value);
            entry->what = QStringLiteral("%1-%2-%3")
                              .arg(entry->year, 4, 10, QLatin1Char('0'))
                              .arg(entry->month, 2, 10, QLatin1Char('0'))
                              .arg(entry->day, 2, 10, QLatin1Char('0'));
            continue;
        }
        if (!entry)
            continue;
        if (line[1] == u'e') {
            bool number = false;
            const quint64 value = line.mid(2).toULongLong(&number);
            if (number)
                entry->edited = decimalDates ? decimalDateTime(value)
                                             : QDateTime::fromSecsSinceEpoch(qint64(value));
        } else if (line[1] == u'p' && line.size() >= 3) {
            if (!decimalDates) {
                entry->paragraphs.append(line.mid(3));
                continue;
            }
            switch (line[2].unicode()) {
            case u'c': // a paragraph's colour, language, location, link, tag, unit
            case u'g':
            case u'l':
            case u'r':
            case u't':
            case u'u':
                break;
            default:
                entry->paragraphs.append(line.mid(line[2] == u'D' ? 3 : 18));
            }
        }
    }

    ImportedDiary diary;
    for (const Entry &e : std::as_const(entries)) {
        const QString what
            = QStringLiteral("%1「%2」")
                  .arg(e.dated ? e.what : QStringLiteral("章"), e.paragraphs.value(0));
        if (!e.dated) {
            diary.skip(what, QStringLiteral("暦の日付のない項目です。"));
            continue;
        }
        if (e.trashed) {
            diary.skip(what, QStringLiteral("ごみ箱の中の項目です。"));
            continue;
        }
        diary.add(what, e.year, e.month, e.day, e.paragraphs.join(QStringLiteral("\r\n")),
            e.edited.isValid() ? e.edited : fileTime, e.at);
    }
    return diary;
}

ImportedDiary read(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        refuse(path, QStringLiteral("ファイルを開けません。"));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        refuse(path, file.errorString());
    return parse(bytes, path, QFileInfo(path).lastModified());
}

} // namespace LifeographReader
