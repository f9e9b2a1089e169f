/*
 * Checks the import of other programs' diaries. The first tests cover ImportedDiary, where the
 * readers put the days they find and the items they skip. The readers follow, fed with files made
 * here or taken from the test data. The last tests run a whole DiaryImport, read and then bringIn
 * for a month, mostly against a diary that already has entries. The helpers above the class turn
 * an ImportedDiary or a month file into maps and lists to compare. Throughout, a bad date is
 * listed and not moved, and a second import changes nothing.
 */
#include "JetFixture.h"
#include "import/AlmanahReader.h"
#include "import/DiaryImport.h"
#include "import/ImportError.h"
#include "import/ImportedDiary.h"
#include "import/LifeographReader.h"
#include "import/MonthRowsReader.h"
#include "import/ProgramFolderReader.h"
#include "import/RedNotebookReader.h"
#include "import/TextFolderReader.h"
#include "platform/TextCodec.h"
#include "storage/DayVersions.h"
#include "storage/MonthDatabase.h"
#include "storage/VersionFile.h"
#include "support/CodecTables.h"
#include "support/DiaryFixture.h"
#include "support/TestProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Days = QMap<QString, ImportedDiary::Day>;

// Every day of every month as key -> text.
QMap<QString, QString> textsOf(const ImportedDiary &diary)
{
    // Keys are zero-padded yyyy/MM/dd, so the map's order is also the order of the days; firstKey
    // and lastKey in the tests rest on that.
    QMap<QString, QString> texts;
    const auto months = diary.months();
    for (const Days &days : months) {
        for (auto it = days.cbegin(); it != days.cend(); ++it)
            texts.insert(it.key(), it.value().text);
    }
    return texts;
}

QStringList skippedOf(const ImportedDiary &diary)
{
    QStringList what;
    for (const ImportedDiary::Skipped &skipped : diary.skipped())
        what.append(skipped.what);
    return what;
}

// QVERIFY in a helper returns from the helper only: the failure is recorded, but the calling test
// goes on.
void setTime(const QString &path, const QDateTime &time)
{
    QFile file(path);
    // The time can be set only on an open file, and ReadWrite leaves the contents alone where
    // WriteOnly would empty them.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// A month file of ours at path holding rows, last written at time.
void writeMonth(const QString &path, int yyyymm, const QMap<QString, QString> &rows,
    const QDateTime &time = QDateTime())
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    MonthDatabase::create(path, yyyymm);
    {
        // The inner block closes the database before the time is set, so no later write through
        // the connection can move the time again.
        MonthDatabase month = MonthDatabase::open(path);
        for (auto it = rows.cbegin(); it != rows.cend(); ++it)
            month.add(it.key(), it.value());
    }
    if (time.isValid())
        setTime(path, time);
}

QMap<QString, QString> rowsOf(const QString &path)
{
    QMap<QString, QString> rows;
    // ReadOnly, so that looking at a month does not alter a file whose bytes a test compares.
    MonthDatabase month = MonthDatabase::open(path, SqliteDatabase::Access::ReadOnly);
    SqliteStatement query = month.database().prepare("SELECT ymd, bunsho FROM nikki");
    // NULL comes out as an empty string, so a row without text and one with empty text look alike
    // here.
    while (query.step())
        rows.insert(query.text(0).value_or(QString()), query.text(1).value_or(QString()));
    return rows;
}

// A day's versions may lie in the month file, in the separate version file, or in both. The second
// file need not exist, which counts as an empty list.
QStringList versionTextsOf(const QString &dbfile, const QString &key)
{
    MonthDatabase month = MonthDatabase::open(dbfile, SqliteDatabase::Access::ReadOnly);
    std::optional<SqliteDatabase> moved = VersionFile::openIfThere(dbfile);
    QStringList texts;
    for (const DayVersion &version : DayVersions::combined(DayVersions::list(month.database(), key),
             moved ? DayVersions::list(*moved, key) : QList<DayVersion>()))
        texts.append(version.text);
    return texts;
}

// The tests' reference time. Others are given as days before or after it, and the Lifeograph tests
// pass it as the file's own time, for entries that have no edit time.
const QDateTime March20 = QDateTime(QDate(2024, 3, 20), QTime(12, 0));

} // namespace

// There is no init and no shared member: a test makes its own source and diary folders, so the
// order of the tests does not matter.
class tst_import : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storedTextLineBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::newRow("LF") << u"a\nb\n"_s << u"a\r\nb\r\n"_s;
        QTest::newRow("CR LF stays") << u"a\r\nb"_s << u"a\r\nb"_s;
        // The CR LF that is already there must not become CR CR LF when the lone LF after it is
        // completed.
        QTest::newRow("mixed") << u"a\r\nb\nc"_s << u"a\r\nb\r\nc"_s;
        // The way through the edit box is different: there a lone CR ends a line and is stored as
        // CR LF.
        QTest::newRow("a lone CR stays as it is") << u"a\rb"_s << u"a\rb"_s;
        QTest::newRow("LF first and blank lines") << u"\n\nx"_s << u"\r\n\r\nx"_s;
        QTest::newRow("other characters untouched") << u"\t ﾈｺ\u2028 "_s << u"\t ﾈｺ\u2028 "_s;
    }
    void storedTextLineBreaks()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QCOMPARE(ImportedDiary::toStoredText(text), stored);
    }

    // Dates are taken as given or listed and skipped; never moved to another day.
    void datesOutsideTheCalendarAreSkipped_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<bool>("taken");
        // Years 1900 to 2099 are taken; both end days are tried together with the days just
        // outside them.
        QTest::newRow("a day") << 2024 << 3 << 14 << true;
        QTest::newRow("first day of 1900") << 1900 << 1 << 1 << true;
        QTest::newRow("last day of 2099") << 2099 << 12 << 31 << true;
        QTest::newRow("1899") << 1899 << 12 << 31 << false;
        QTest::newRow("2100") << 2100 << 1 << 1 << false;
        QTest::newRow("February 30") << 2024 << 2 << 30 << false;
        QTest::newRow("February 29 of a common year") << 2023 << 2 << 29 << false;
        QTest::newRow("month 13") << 2024 << 13 << 1 << false;
        QTest::newRow("day 0") << 2024 << 1 << 0 << false;
    }
    void datesOutsideTheCalendarAreSkipped()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(bool, taken);
        ImportedDiary diary;
        // The first argument names the item for the list of skipped ones; the last is when the
        // text was saved.
        diary.add(u"the entry"_s, year, month, day, u"text"_s, March20);
        QCOMPARE(textsOf(diary).size(), taken ? 1 : 0);
        QCOMPARE(skippedOf(diary), taken ? QStringList() : QStringList { u"the entry"_s });
        // Months are keyed by year * 100 + month, so March 2024 is 202403.
        if (taken)
            QCOMPARE(diary.months().firstKey(), year * 100 + month);
    }

    void entriesOfADayJoinInTimeOrder()
    {
        ImportedDiary diary;
        const QDate day(2024, 3, 14);
        // Added out of order: evening, morning, then one without a time. The result puts the
        // untimed one first, then 08:00, then 21:00, with an empty line between the texts.
        diary.add(u"c"_s, 2024, 3, 14, u"evening"_s, March20, QDateTime(day, QTime(21, 0)));
        diary.add(
            u"a"_s, 2024, 3, 14, u"morning"_s, March20.addDays(2), QDateTime(day, QTime(8, 0)));
        diary.add(u"n"_s, 2024, 3, 14, u"untimed"_s, March20);
        diary.add(u"e"_s, 2024, 3, 14, QString(), March20.addDays(9)); // empty: nothing
        const Days days = diary.months().value(202403);
        QCOMPARE(days.keys(), QStringList { u"2024/03/14"_s });
        QCOMPARE(days.first().text, u"untimed\r\n\r\nmorning\r\n\r\nevening"_s);
        // The day counts as saved at the latest time among its joined entries, two days after
        // March20. The empty entry, nine days after, has no say.
        QCOMPARE(days.first().saved, March20.addDays(2));
    }

    void textFolder()
    {
        TestProgramFolder source;
        // The date may be written with or without dashes, and both .txt and .md are taken.
        source.write(u"2024-03-14.txt"_s, "first line\nsecond line\n");
        source.write(u"20240315.md"_s, "# heading\r\n\r\nbody");
        // By file name the 0930 file would come first, since a blank sorts before an underscore.
        // The times in the names decide instead, 08:15 before 09:30.
        source.write(u"2024-03-16 0930.txt"_s, "later");
        source.write(u"2024-03-16_08-15.md"_s, "earlier");
        source.write(u"2024/2024-03-17.txt"_s, "in a year folder");
        source.write(u"2024-03-18.txt"_s, hex("93fa8b4c0d0ac8ba")); // code page 932 "日記", "ﾈｺ"
        source.write(u"1899-12-31.txt"_s, "too early");
        source.write(u"2024-02-30.txt"_s, "no such day");
        // A time that cannot be is a reason to skip the file, not to take it as untimed.
        source.write(u"2024-03-19 2575.txt"_s, "no such time");
        // A .txt without a date is listed as skipped, while the .png after it is passed over
        // without a word.
        source.write(u"notes.txt"_s, "not a day");
        source.write(u"picture.png"_s, "not text");
        const ImportedDiary diary = TextFolderReader::read(source.path(), TextCodec::system());
        const QMap<QString, QString> expected {
            { u"2024/03/14"_s, u"first line\r\nsecond line\r\n"_s },
            { u"2024/03/15"_s, u"# heading\r\n\r\nbody"_s },
            { u"2024/03/16"_s, u"earlier\r\n\r\nlater"_s },
            { u"2024/03/17"_s, u"in a year folder"_s },
            { u"2024/03/18"_s, u"日記\r\nﾈｺ"_s },
        };
        QCOMPARE(textsOf(diary), expected);
        QStringList skipped = skippedOf(diary);
        // Sorted, so that the test does not depend on the order in which the folder is walked.
        skipped.sort();
        QCOMPARE(skipped,
            (QStringList { u"1899-12-31.txt"_s, u"2024-02-30.txt"_s, u"2024-03-19 2575.txt"_s,
                u"notes.txt"_s }));
    }

    // What an export writes (exactly the entry's text, LF or CR LF, UTF-8 or code page 932)
    // comes back as the entry, byte for byte.
    void textFolderGivesBackWhatWasWritten_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("lf");
        QTest::addColumn<TextEncoding>("encoding");
        const QString japanese = u"今日は晴れ。\r\n\r\n  字下げ\t、ﾈｺ\r\n"_s;
        QTest::newRow("UTF-8, CR LF") << japanese << false << TextEncoding::Utf8;
        QTest::newRow("UTF-8, LF") << japanese << true << TextEncoding::Utf8;
        QTest::newRow("code page 932, CR LF") << japanese << false << TextEncoding::Cp932;
        QTest::newRow("code page 932, LF") << japanese << true << TextEncoding::Cp932;
        // In code page 932 this is C8 BA, which would also pass as UTF-8 for U+023A.
        QTest::newRow("half-width katakana only, code page 932")
            << u"ﾈｺ"_s << false << TextEncoding::Cp932;
        // The other way round: é is C3 A9 in UTF-8, and code page 932 would read those bytes as
        // half-width katakana ﾃｩ.
        QTest::newRow("accented Latin, UTF-8") << u"café\r\nnaïve"_s << true << TextEncoding::Utf8;
        QTest::newRow("no line break at the end, blanks kept")
            << u"  a  \r\n\r\n"_s << false << TextEncoding::Utf8;
        QTest::newRow("an emoji, UTF-8") << u"😀\r\n"_s << true << TextEncoding::Utf8;
    }
    void textFolderGivesBackWhatWasWritten()
    {
        QFETCH(QString, entry);
        QFETCH(bool, lf);
        QFETCH(TextEncoding, encoding);
        QString file = entry;
        if (lf)
            file.replace(u"\r\n"_s, u"\n"_s);
        TestProgramFolder source;
        source.write(u"2024-03-14.txt"_s, TextCodec::encode(file, encoding));
        const ImportedDiary diary = TextFolderReader::read(source.path(), TextCodec::system());
        QCOMPARE(textsOf(diary).value(u"2024/03/14"_s).toUtf8(), entry.toUtf8());
    }

    void textFolderThatIsNoFolderIsRefused()
    {
        TestProgramFolder source;
        source.write(u"file.txt"_s, "x");
        // Both a file in place of the folder and a path that does not exist are errors, not empty
        // diaries.
        QVERIFY_THROWS_EXCEPTION(ImportError,
            TextFolderReader::read(source.filePath(u"file.txt"_s), TextCodec::system()));
        QVERIFY_THROWS_EXCEPTION(
            ImportError, TextFolderReader::read(source.filePath(u"none"_s), TextCodec::system()));
    }

    // The month files RedNotebook's own storage code wrote (data/make-rednotebook.py).
    void redNotebook()
    {
        const QString data = QStringLiteral(IMPORT_TEST_DATA "/rednotebook");
        const ImportedDiary diary = RedNotebookReader::read(data);
        const QMap<QString, QString> expected {
            { u"2024/03/14"_s, u"晴れ。\r\n朝から散歩した。\r\n\r\n夜は読書。"_s },
            { u"2024/03/15"_s, u"Work: \"quoted\" text, a colon: and a # sign"_s },
            { u"2024/03/31"_s, u"月末"_s },
            { u"2024/04/01"_s, u"  leading blanks\ttab\r\n- a list line\r\n"_s },
        };
        QCOMPARE(textsOf(diary), expected);
        QVERIFY(diary.skipped().isEmpty());
        // The day takes the modification time of its month file as the time it was saved.
        QCOMPARE(diary.months().value(202403).value(u"2024/03/14"_s).saved,
            QFileInfo(data + u"/2024-03.txt"_s).lastModified());
    }

    void redNotebookDamagedAndOddFiles()
    {
        TestProgramFolder source;
        // This file and the next are skipped whole, under their file names: one does not parse,
        // the other parses but is a list and no map of days.
        source.write(u"data/2024-05.txt"_s, "1: {text: 'unclosed\n"); // not YAML
        source.write(u"data/2024-06.txt"_s, "- a list\n- not a month\n");
        // One bad day does not cost the others: day 2 is taken, and 32 and x are listed together
        // with the file's name.
        source.write(
            u"data/2024-07.txt"_s, "2: {text: fine}\n32: {text: no such day}\nx: {text: y}\n");
        // An empty month gives neither a day nor a skipped item.
        source.write(u"data/2024-08.txt"_s, "");
        // Not named like a month, so it is passed over and not listed.
        source.write(u"data/notes.txt"_s, "1: {text: ignored}\n");
        // The folder above "data" is taken too.
        const ImportedDiary diary = RedNotebookReader::read(source.path());
        QCOMPARE(textsOf(diary), (QMap<QString, QString> { { u"2024/07/02"_s, u"fine"_s } }));
        // Compared unsorted, so the files have to be gone through in the order of their names.
        QCOMPARE(skippedOf(diary),
            (QStringList { u"2024-05.txt"_s, u"2024-06.txt"_s, u"2024-07.txt の 32日"_s,
                u"2024-07.txt の x日"_s }));
        TestProgramFolder empty;
        // A folder with no month file in it is refused, so choosing a wrong folder does not look
        // like a diary without entries.
        QVERIFY_THROWS_EXCEPTION(ImportError, RedNotebookReader::read(empty.path()));
    }

    // A database made as Almanah makes it (data/make-almanah.py).
    void almanah()
    {
        const QString path = QStringLiteral(IMPORT_TEST_DATA "/almanah/diary.db");
        // Taken before the reader opens the file, to show afterwards that its bytes are unchanged.
        // A failure to open gives an empty array here.
        const QByteArray before = [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        const ImportedDiary diary = AlmanahReader::read(path);
        const QMap<QString, QString> expected {
            { u"2024/03/14"_s, u"朝は雨。\r\n午後は晴れ。"_s },
            { u"2024/03/15"_s, u"大事な日。\r\nA & B <tag> done."_s },
            { u"2024/04/02"_s, u"rich text\r\nwithout marks"_s },
        };
        QCOMPARE(textsOf(diary), expected);
        QCOMPARE(skippedOf(diary), (QStringList { u"1850-01-01"_s, u"2024-02-30"_s }));
        // The last-edited date where Almanah kept one, else the file's time.
        const auto months = diary.months();
        // The edit has a date but no time of day, so it stands for the start of that day in local
        // time.
        QCOMPARE(
            months.value(202403).value(u"2024/03/15"_s).saved, QDate(2024, 3, 16).startOfDay());
        QCOMPARE(months.value(202404).value(u"2024/04/02"_s).saved, QFileInfo(path).lastModified());
        // Read-only: the file is as it was, nothing made beside it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        // In its rollback mode SQLite makes a -journal file when it writes, so one left here would
        // point to a write.
        QVERIFY(!QFileInfo::exists(path + u"-journal"_s));
    }

    void almanahRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("encrypted by GnuPG")
            << u"diary.db"_s << hex("8c0d04090302") + QByteArray(200, 'x')
            << u"暗号化されています"_s;
        QTest::newRow("armoured") << u"diary.db"_s
                                  << QByteArray("-----BEGIN PGP MESSAGE-----\n\nhQEMA\n")
                                  << u"暗号化されています"_s;
        // The name decides whatever the contents are: these bytes start like a SQLite file and are
        // still called encrypted.
        QTest::newRow("an encrypted file's name")
            << u"diary.db.encrypted"_s << QByteArray("SQLite format 3") + QByteArray(90, '\0')
            << u"暗号化されています"_s;
        QTest::newRow("not a database")
            << u"diary.db"_s << QByteArray("just some text\n") << u"SQLiteのデータベース"_s;
        // SQLite itself opens an empty file as a new database, so the reader has to refuse it on
        // its own.
        QTest::newRow("empty") << u"diary.db"_s << QByteArray() << u"SQLiteのデータベース"_s;
    }
    void almanahRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        TestProgramFolder source;
        source.write(name, bytes);
        // Written out instead of using QVERIFY_THROWS_EXCEPTION because the message is looked at
        // too. Reaching QFAIL means nothing was thrown.
        try {
            AlmanahReader::read(source.filePath(name));
            QFAIL("read");
        } catch (const ImportError &error) {
            QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
        }
    }

    void almanahOtherDatabaseIsRefused()
    {
        TestProgramFolder source;
        // A real SQLite file with other tables: it gets past a look at the first bytes and has to
        // be refused for what it holds.
        writeMonth(source.filePath(u"diary.db"_s), 202403, { { u"2024/03/14"_s, u"x"_s } });
        QVERIFY_THROWS_EXCEPTION(ImportError, AlmanahReader::read(source.filePath(u"diary.db"_s)));
    }

    void almanahRichTextThatCannotBeRead()
    {
        QVERIFY(!AlmanahReader::textOf("GTKTEXTBUFFERCONTENTS-0001\x00\x00\x01\x00<x>"));
        // 26 bytes of signature, 4 of length and 5 of markup make 35. The stated length of 5 is
        // right, but the markup ends inside a tag. The size is passed because the literal contains
        // zero bytes.
        QVERIFY(
            !AlmanahReader::textOf(QByteArray("GTKTEXTBUFFERCONTENTS-0001\0\0\0\x05<a><b", 35)));
        QCOMPARE(AlmanahReader::textOf("plain"), u"plain"_s);
    }

    // Lifeograph 2 (version 2000: packed dates, edit times in seconds) and Lifeograph 3 (decimal
    // dates with their times), as their readers parse them.
    void lifeograph_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("texts"); // the days' texts, by key order
        // In the version 2000 row the third entry has a T in its E line and is skipped although
        // its date is good. The chapter's number, 2147484673, is 2^31 + 1025: its top bit is set,
        // unlike in the packed dates of 2024, and it is listed without a date.
        QTest::addColumn<QStringList>("skipped");
        // 2024-03-14: (2024 << 19) | (3 << 15) | (14 << 10) = 1061271552, order 1 and 2.
        QTest::newRow("version 2000")
            << QByteArray("LIFEOGRAPHDB\nV 2000\nE n\nId1\n\n"
                          "Do_\nID10001\nT ~theme\nTfSans 11\n\n"
                          "ID10002\nE "
                          "___E1061271554\nEc1710400000\nEe1710450000\nEpDSecond\nEp_body two\n\n"
                          "ID10003\nE ___E1061271553\nEe1710440000\nEpDFirst\nEp_\nEp_body one\n\n"
                          "ID10004\nE _T_E1061271555\nEpDThrown away\n\n"
                          "ID10005\nE ___E2147484673\nEpDA chapter\n")
            << QStringList { u"First\r\n\r\nbody one\r\n\r\nSecond\r\nbody two"_s }
            << QStringList { u"2024-03-14「Thrown away」"_s, u"章「A chapter」"_s };
        // The dates have fifteen digits: 202403140210000 is the day 20240314, a 0, and 210000 for
        // 21:00:00. The night entry comes first in the file and still ends up after the morning
        // one, at 080000. The text comes from the EpD lines; the N, Ehr and Epc lines leave
        // nothing in it.
        QTest::newRow("version 3000s")
            << QByteArray("LIFEOGRAPHDB\nV 3010\nE n\nId15664173\n\n"
                          "Do~~~~\nDsen_US\n\n"
                          "ID10032\nE __nEBN___~~~~~~202403140210000\nEc202403140210000\n"
                          "Ee202403150093000\nEhr\nN 202403140210000|202403140210000|4985\n"
                          "EpDNight entry\nN 202403140210000|202403140210000|4986\nEpcred\n\n"
                          "ID10033\nE __nEBN___~~~~~~202403140080000\n"
                          "N 202403140080000|202403140080000|4987\nEpDMorning\n"
                          "N 202403140080000|202403140080000|4988\nEpDsecond line\n\n"
                          "ID10034\nE __nEBN___~~~~~~189912310000000\nEpDToo early\n")
            << QStringList { u"Morning\r\nsecond line\r\n\r\nNight entry"_s }
            << QStringList { u"1899-12-31「Too early」"_s };
    }
    void lifeograph()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, skipped);
        const ImportedDiary diary = LifeographReader::parse(file, u"x.diary"_s, March20);
        QCOMPARE(textsOf(diary).values(), texts);
        QCOMPARE(textsOf(diary).firstKey(), u"2024/03/14"_s);
        QCOMPARE(skippedOf(diary), skipped);
    }

    // The example diary Lifeograph 2.0.3 itself ships (Debian's package lifeograph,
    // /usr/share/net.sourceforge.Lifeograph/diaries/example.diary): a file Lifeograph wrote.
    void lifeographsOwnExample()
    {
        const ImportedDiary diary
            = LifeographReader::read(QStringLiteral(IMPORT_TEST_DATA "/lifeograph/example.diary"));
        const QMap<QString, QString> texts = textsOf(diary);
        QCOMPARE(texts.size(), 43);
        QCOMPARE(texts.firstKey(), u"2008/12/12"_s);
        QCOMPARE(texts.lastKey(), u"2022/04/24"_s);
        QVERIFY2(texts.last().startsWith(u"2.0.3 / Spring of Goliath\r\n"_s),
            qPrintable(texts.last().left(80)));
        QCOMPARE(diary.skipped().size(), 15);
        // The number of skipped items alone would not tell why; the reason shows that none was
        // lost to a parsing error.
        for (const ImportedDiary::Skipped &skipped : diary.skipped())
            QCOMPARE(skipped.reason, u"暦の日付のない項目です。"_s);
    }

    void lifeographEditTimes()
    {
        const ImportedDiary two = LifeographReader::parse(
            "LIFEOGRAPHDB\nV 2000\nE n\n\nID1\nE ___E1061271553\nEe1710450000\nEpDx\n", u"a"_s,
            March20);
        QCOMPARE(
            two.months().value(202403).first().saved, QDateTime::fromSecsSinceEpoch(1710450000));
        // The edit time has the same fifteen-digit form here: 202403150093000 is March 15, 09:30.
        // The second entry has no Ee line, so it falls back to the file's time, March20.
        const ImportedDiary three = LifeographReader::parse(
            "LIFEOGRAPHDB\nV 3000\nE n\n\nID1\nE __nEBN___~~~~~~202403140080000\n"
            "Ee202403150093000\nEpDx\nID2\nE __nEBN___~~~~~~202403160080000\nEpDy\n",
            u"a"_s, March20);
        QCOMPARE(three.months().value(202403).value(u"2024/03/14"_s).saved,
            QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
        QCOMPARE(three.months().value(202403).value(u"2024/03/16"_s).saved, March20);
    }

    void lifeographRefusals_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("reason");
        // The E line in the header tells of the encryption, so the refusal does not depend on
        // making sense of the bytes after it.
        QTest::newRow("encrypted")
            << QByteArray("LIFEOGRAPHDB\nV 2000\nE yes\n\n\x01\x02\x03") << u"暗号化されています"_s;
        QTest::newRow("not a diary")
            << QByteArray("hello\n") << u"Lifeographの日記ファイルではありません"_s;
        QTest::newRow("older format")
            << QByteArray("LIFEOGRAPHDB\nV 1050\nE n\n\n") << u"古い形式（1050）"_s;
        QTest::newRow("newer format")
            << QByteArray("LIFEOGRAPHDB\nV 4001\nE n\n\n") << u"この形式（4001）"_s;
    }
    void lifeographRefusals()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        try {
            LifeographReader::parse(file, u"x.diary"_s, March20);
            QFAIL("parsed");
        } catch (const ImportError &error) {
            QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
        }
    }

    void monthFileKinds_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<int>("kind");
        // The size is given because a QByteArray made from the literal alone would stop before the
        // zero byte.
        QTest::newRow("ours") << QByteArray("SQLite format 3\0", 16)
                              << int(MonthRowsReader::Kind::Sqlite);
        QTest::newRow("Jet 3") << hex("00010000") + "Standard Jet DB\0" + hex("00000000")
                               << int(MonthRowsReader::Kind::Jet);
        QTest::newRow("Jet 4") << hex("00010000") + "Standard Jet DB\0" + hex("01000000")
                               << int(MonthRowsReader::Kind::Jet);
        QTest::newRow("text") << QByteArray("not a database")
                              << int(MonthRowsReader::Kind::Unknown);
    }
    void monthFileKinds()
    {
        QFETCH(QByteArray, start);
        QFETCH(int, kind);
        TestProgramFolder folder;
        folder.write(u"m.mdb"_s, start + QByteArray(100, '\0'));
        QCOMPARE(int(MonthRowsReader::kindOf(folder.filePath(u"m.mdb"_s))), kind);
    }

    void programFolder()
    {
        TestProgramFolder source;
        TestProgramFolder ours;
        // March holds a good row, one without text and one whose key is not zero-padded. The first
        // is taken, the second passed over in silence, and the third listed as skipped.
        writeMonth(source.filePath(u"nikki/202403.mdb"_s), 202403,
            { { u"2024/03/14"_s, u"晴れ\r\n"_s }, { u"2024/03/15"_s, QString() },
                { u"2024/3/16"_s, u"odd key"_s } });
        writeMonth(source.filePath(u"nikki/202404.mdb"_s), 202404, { { u"2024/04/01"_s, u"x"_s } });
        source.write(
            u"nikki/200101.mdb"_s, hex("00010000") + "Standard Jet DB\0" + QByteArray(2000, '\0'));
        source.write(u"nikki/200102.mdb"_s, "damaged");
        // Not a month's name, so it is not even listed, unlike the damaged month before it.
        source.write(u"nikki/ndb.mdb"_s, "work file");
        // Copied from Windows: the ending in capitals is still a month; names that are no month
        // by the one rule are passed over, whatever they hold.
        writeMonth(source.filePath(u"nikki/202405.MDB"_s), 202405, { { u"2024/05/02"_s, u"y"_s } });
        // A plain conversion to a number would accept the plus sign and the leading blank; 202413
        // has a month 13 and 000011 the year 0. The files hold a valid June entry, so reading one
        // by mistake would show up as 2024/06/01.
        for (const char *other : { "000011.mdb", "+20211.mdb", " 20211.mdb", "202413.MDB" })
            writeMonth(source.filePath(u"nikki/"_s + QLatin1String(other)), 202406,
                { { u"2024/06/01"_s, u"not a month's"_s } });
        // Either the program folder or the nikki folder in it may be chosen, with the same result.
        for (const QString &chosen : { source.path(), source.filePath(u"nikki"_s) }) {
            const ImportedDiary diary = ProgramFolderReader::read(chosen, ours.path());
            QCOMPARE(textsOf(diary),
                (QMap<QString, QString> { { u"2024/03/14"_s, u"晴れ\r\n"_s },
                    { u"2024/04/01"_s, u"x"_s }, { u"2024/05/02"_s, u"y"_s } }));
            QCOMPARE(skippedOf(diary),
                (QStringList { u"200101.mdb"_s, u"200102.mdb"_s, u"202403.mdb の 2024/3/16"_s }));
            QVERIFY(!diary.skipped().at(0).reason.isEmpty());
        }
        QVERIFY_THROWS_EXCEPTION(ImportError, ProgramFolderReader::read(ours.path(), ours.path()));
        // This folder was read without trouble above; it is refused now because it is also the
        // diary's own.
        QVERIFY_THROWS_EXCEPTION(
            ImportError, ProgramFolderReader::read(source.path(), source.path()));
    }

    // The Windows edition's Jet month files come through the Jet helper, text and keys as they
    // are; one the helper cannot read gives its reason.
    void jetMonthFilesAreRead_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("Jet 3, code page 932") << int(JetFixture::Version::Jet3);
        QTest::newRow("Jet 4") << int(JetFixture::Version::Jet4);
    }
    void jetMonthFilesAreRead()
    {
        QFETCH(int, version);
        TestProgramFolder folder;
        // The second row has no text and still has to come through as a row. 3000 times 日 is 6000
        // bytes at two bytes each, a long text beside the short ones, and the last text must stay
        // data and not run as SQL.
        const QList<QString> texts { u"雨のち晴れ。\r\n傘を忘れた。"_s, QString(),
            QString(3000, QChar(u'日')), u"'; DROP TABLE nikki; --"_s };
        folder.write(u"nikki/200211.mdb"_s,
            JetFixture::monthFile(JetFixture::Version(version),
                JetFixture::rowsOf(JetFixture::Version(version), 2002, 11, texts)));
        const QList<MonthRowsReader::Row> rows
            = MonthRowsReader::read(folder.filePath(u"nikki/200211.mdb"_s), LARKPAGE_JETREAD);
        QCOMPARE(rows.size(), texts.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // Row i is day i + 1, padded to two digits: i = 0 gives 2002/11/01.
            QCOMPARE(rows[i].key, u"2002/11/%1"_s.arg(i + 1, 2, 10, QLatin1Char('0')));
            QCOMPARE(rows[i].text, texts[i]);
        }

        // Starts like a Jet file but has nothing except zeros after that, so the kind is
        // recognized and the reading itself has to fail.
        folder.write(
            u"nikki/200212.mdb"_s, hex("00010000") + "Standard Jet DB\0" + QByteArray(2000, '\0'));
        try {
            MonthRowsReader::read(folder.filePath(u"nikki/200212.mdb"_s), LARKPAGE_JETREAD);
            QFAIL("a damaged Jet file was read");
        } catch (const ImportError &error) {
            QVERIFY(!error.message().isEmpty());
        }
    }

    void templatesAreCopiedBothKeptOnAClash()
    {
        TestProgramFolder source;
        TestProgramFolder ours;
        source.write(u"temprate/new.tpr"_s, hex("93fa8b4c0d0a")); // code page 932, copied as it is
        source.write(u"temprate/same.tpr"_s, "same\r\n");
        // Same name, other bytes: ours stays, and theirs is added under a numbered name, clash
        // (2).tpr.
        source.write(u"temprate/clash.tpr"_s, "theirs\r\n");
        source.write(u"temprate/other.txt"_s, "not a template");
        ours.write(u"temprate/same.tpr"_s, "same\r\n");
        ours.write(u"temprate/clash.tpr"_s, "ours\r\n");
        const QString folder = ours.filePath(u"temprate"_s);
        // The result lists the files made. On the second call below it has to be empty, so theirs
        // must also be found equal to clash (2).tpr and not just compared with clash.tpr;
        // otherwise yet another copy would appear.
        QCOMPARE(ProgramFolderReader::copyTemplates(source.path(), folder),
            (QStringList { u"clash (2).tpr"_s, u"new.tpr"_s }));
        QCOMPARE(ours.read(u"temprate/new.tpr"_s), hex("93fa8b4c0d0a"));
        QCOMPARE(ours.read(u"temprate/clash.tpr"_s), QByteArray("ours\r\n"));
        QCOMPARE(ours.read(u"temprate/clash (2).tpr"_s), QByteArray("theirs\r\n"));
        QVERIFY(!ours.exists(u"temprate/other.txt"_s));
        // Again: everything is there already.
        QCOMPARE(ProgramFolderReader::copyTemplates(source.path(), folder), QStringList());
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 4);
    }

    void pageTemplateOnlyReplacesWithOursKept()
    {
        TestProgramFolder source;
        TestProgramFolder ours;
        const QString page = ours.filePath(u"html.txt"_s);
        const QDateTime now(QDate(2024, 3, 20), QTime(10, 11, 12));
        // Three results are told apart: no value when nothing was done, an empty string when the
        // page was copied and there was none of ours to keep, and the path of our old page when it
        // was set aside.
        QCOMPARE(ProgramFolderReader::copyPageTemplate(source.path(), page, now), std::nullopt);
        source.write(u"html.txt"_s, hex("3c212d2d82b182b182c9924187c1252d2d3e"));
        QCOMPARE(ProgramFolderReader::copyPageTemplate(source.path(), page, now), QString());
        QCOMPARE(ours.read(u"html.txt"_s), source.read(u"html.txt"_s));
        QCOMPARE(ProgramFolderReader::copyPageTemplate(source.path(), page, now), std::nullopt);
        ours.write(u"html.txt"_s, "mine");
        // The old page keeps its name with the time passed in added: 10:11:12 on March 20 gives
        // .20240320-101112.
        QCOMPARE(ProgramFolderReader::copyPageTemplate(source.path(), page, now),
            page + u".20240320-101112"_s);
        QCOMPARE(ours.read(u"html.txt.20240320-101112"_s), QByteArray("mine"));
        QCOMPARE(ours.read(u"html.txt"_s), source.read(u"html.txt"_s));
    }

    // The merge of restore, day by day: the newer text wins, the other becomes a version,
    // nothing is removed; taking the same source in again changes nothing.
    void mergeIntoADiaryThatHasEntries()
    {
        DiaryFixture ours;
        const QString march = ours.monthFile(2024, 3);
        writeMonth(march, 202403,
            { { u"2024/03/01"_s, u"only ours"_s }, { u"2024/03/02"_s, u"ours, older"_s },
                { u"2024/03/03"_s, u"ours, newer"_s }, { u"2024/03/04"_s, u"the same"_s } },
            March20);
        TestProgramFolder source;
        // Writes a source file and then sets its time, in that order, as writing would set the
        // time anew. The merge compares these times with that of our month file.
        const auto put = [&](const QString &name, const QByteArray &text, const QDateTime &time) {
            source.write(name, text);
            setTime(source.filePath(name), time);
        };
        // The files try the cases in turn: March 2 newer than ours, 3 older, 4 the same text with
        // a newer time, 5 and April 1 lacking in ours and so added in spite of their older time.
        put(u"2024-03-02.txt"_s, "theirs, newer", March20.addDays(1));
        put(u"2024-03-03.txt"_s, "theirs, older", March20.addDays(-1));
        put(u"2024-03-04.txt"_s, "the same", March20.addDays(1));
        put(u"2024-03-05.txt"_s, "only theirs", March20.addDays(-5));
        put(u"2024-04-01.txt"_s, "a month we lack", March20.addDays(-5));

        const DiaryImport first = DiaryImport::read(
            ImportKind::TextFolder, source.path(), ours.monthFiles, TextCodec::system());
        QCOMPARE(first.months().size(), 2);
        QCOMPARE(first.months()[0].yyyymm, 202403);
        // The source has days 2 to 5 and ours has days 1 to 4, so both counts are 4.
        QCOMPARE(first.months()[0].entries, 4);
        QCOMPARE(first.months()[0].currentEntries, 4);
        QCOMPARE(first.months()[0].state, BackupContents::State::Newer);
        QCOMPARE(first.months()[1].state, BackupContents::State::Missing);

        const QDateTime now(QDate(2024, 3, 21), QTime(9, 0));
        const MonthRestore::Outcome outcome = first.bringIn(ours.monthFiles, 202403, now);
        QVERIFY(outcome.changed);
        // Day 5 is added, day 2 replaced and day 3 kept; day 4, the same in both, is counted in
        // none of the three.
        QCOMPARE(outcome.added, 1);
        QCOMPARE(outcome.replaced, 1);
        QCOMPARE(outcome.kept, 1);
        // A merge that changes an existing month leaves a file kept aside; one that changes
        // nothing leaves none, as the second pass checks.
        QVERIFY(QFileInfo::exists(outcome.keptAside));
        QCOMPARE(rowsOf(march),
            (QMap<QString, QString> { { u"2024/03/01"_s, u"only ours"_s },
                { u"2024/03/02"_s, u"theirs, newer"_s }, { u"2024/03/03"_s, u"ours, newer"_s },
                { u"2024/03/04"_s, u"the same"_s }, { u"2024/03/05"_s, u"only theirs"_s } }));
        // The losing text becomes a version whichever side it came from: ours for day 2, theirs
        // for day 3.
        QCOMPARE(versionTextsOf(march, u"2024/03/02"_s), QStringList { u"ours, older"_s });
        QCOMPARE(versionTextsOf(march, u"2024/03/03"_s), QStringList { u"theirs, older"_s });
        const MonthRestore::Outcome april = first.bringIn(ours.monthFiles, 202404, now);
        QVERIFY(april.changed);
        QCOMPARE(april.added, 1);
        QCOMPARE(rowsOf(ours.monthFile(2024, 4)),
            (QMap<QString, QString> { { u"2024/04/01"_s, u"a month we lack"_s } }));

        // The second time: every month the same, no file written, nothing kept aside.
        const QByteArray marchBytes = ours.programFolder.read(u"nikki/202403.mdb"_s);
        const QStringList before = QDir(ours.dataFolder()).entryList(QDir::Files);
        const DiaryImport second = DiaryImport::read(
            ImportKind::TextFolder, source.path(), ours.monthFiles, TextCodec::system());
        QCOMPARE(second.months()[1].state, BackupContents::State::Same);
        for (const int yyyymm : { 202403, 202404 }) {
            // The source's day 3 still differs from our current text. It is no change all the
            // same, because that text is already among the day's versions.
            const MonthRestore::Outcome again
                = second.bringIn(ours.monthFiles, yyyymm, now.addSecs(60));
            QVERIFY(!again.changed);
            QVERIFY(again.keptAside.isEmpty());
        }
        QCOMPARE(ours.programFolder.read(u"nikki/202403.mdb"_s), marchBytes);
        QCOMPARE(QDir(ours.dataFolder()).entryList(QDir::Files), before);
        QCOMPARE(versionTextsOf(march, u"2024/03/03"_s), QStringList { u"theirs, older"_s });
    }

    // Each kind of source into a diary that already has entries of those months: the first
    // import merges, the second writes nothing and keeps nothing aside.
    void secondImportChangesNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("RedNotebook") << int(ImportKind::RedNotebook);
        QTest::newRow("Almanah") << int(ImportKind::Almanah);
        QTest::newRow("Lifeograph") << int(ImportKind::Lifeograph);
        QTest::newRow("program folder") << int(ImportKind::ProgramFolder);
        QTest::newRow("text folder") << int(ImportKind::TextFolder);
    }
    void secondImportChangesNothing()
    {
        QFETCH(int, kind);
        TestProgramFolder source;
        QString path = source.path();
        // Whatever the kind, the source has an entry for March 14, 2024, so it meets a day that
        // ours already has.
        switch (ImportKind(kind)) {
        case ImportKind::RedNotebook:
            path = QStringLiteral(IMPORT_TEST_DATA "/rednotebook");
            break;
        case ImportKind::Almanah:
            path = QStringLiteral(IMPORT_TEST_DATA "/almanah/diary.db");
            break;
        case ImportKind::Lifeograph:
            path = source.filePath(u"x.diary"_s);
            source.write(u"x.diary"_s,
                "LIFEOGRAPHDB\nV 3010\nE n\n\nID1\nE __nEBN___~~~~~~202403140210000\n"
                "EpDNight\nID2\nE __nEBN___~~~~~~202403150080000\nEpDMorning\n");
            break;
        case ImportKind::ProgramFolder:
            writeMonth(source.filePath(u"nikki/202403.mdb"_s), 202403,
                { { u"2024/03/14"_s, u"theirs"_s }, { u"2024/03/15"_s, u"more"_s } });
            break;
        case ImportKind::TextFolder:
            source.write(u"2024-03-14.txt"_s, "theirs");
            source.write(u"2024-03-15.txt"_s, "more");
            break;
        }
        DiaryFixture ours;
        // March 14 clashes with the source. March 1 is in none of the sources and must survive the
        // merge.
        writeMonth(ours.monthFile(2024, 3), 202403,
            { { u"2024/03/14"_s, u"ours"_s }, { u"2024/03/01"_s, u"only ours"_s } }, March20);
        const QDateTime now(QDate(2024, 3, 21), QTime(9, 0));
        const DiaryImport first
            = DiaryImport::read(ImportKind(kind), path, ours.monthFiles, TextCodec::system());
        QVERIFY(!first.months().isEmpty());
        // The months come from the import itself, as some sources also reach into April.
        for (const DiaryImport::Month &month : first.months())
            QVERIFY(first.bringIn(ours.monthFiles, month.yyyymm, now).changed);
        QCOMPARE(rowsOf(ours.monthFile(2024, 3)).value(u"2024/03/01"_s), u"only ours"_s);

        // Takes the bytes of all files in the data folder by name, so that a file the second
        // import added would show as well as a changed one.
        QMap<QString, QByteArray> before;
        for (const QString &name : QDir(ours.dataFolder()).entryList(QDir::Files))
            before.insert(name, ours.programFolder.read(u"nikki/"_s + name));
        const DiaryImport second
            = DiaryImport::read(ImportKind(kind), path, ours.monthFiles, TextCodec::system());
        for (const DiaryImport::Month &month : second.months())
            QVERIFY(!second.bringIn(ours.monthFiles, month.yyyymm, now.addSecs(60)).changed);
        QMap<QString, QByteArray> after;
        for (const QString &name : QDir(ours.dataFolder()).entryList(QDir::Files))
            after.insert(name, ours.programFolder.read(u"nikki/"_s + name));
        // Names first: a new or lost file is then reported by name, while the comparison of
        // contents says only that something differs.
        QCOMPARE(after.keys(), before.keys());
        QVERIFY(after == before);
    }

    // Only rows come in: whatever else the source's database holds stays out of our months.
    void onlyRowsReachTheDiary()
    {
        TestProgramFolder source;
        DiaryFixture ours;
        const QString theirs = source.filePath(u"nikki/202403.mdb"_s);
        writeMonth(theirs, 202403, { { u"2024/03/14"_s, u"x"_s } });
        {
            MonthDatabase month = MonthDatabase::open(theirs);
            // A table, a view and a trigger that a plain copy of the file would carry along. The
            // trigger runs on inserts into nikki, so in our month it could add writes of its own
            // to a later save.
            month.database().execute("CREATE TABLE extra (a)");
            month.database().execute("CREATE VIEW v AS SELECT 1");
            month.database().execute(
                "CREATE TRIGGER t AFTER INSERT ON nikki BEGIN INSERT INTO extra VALUES (1); END");
        }
        const DiaryImport source_ = DiaryImport::read(
            ImportKind::ProgramFolder, source.path(), ours.monthFiles, TextCodec::system());
        QVERIFY(source_.bringIn(ours.monthFiles, 202403, March20).changed);
        MonthDatabase month
            = MonthDatabase::open(ours.monthFile(2024, 3), SqliteDatabase::Access::ReadOnly);
        // sqlite_master lists tables, indexes, views and triggers alike, so one query shows
        // whatever came across.
        SqliteStatement names
            = month.database().prepare("SELECT name FROM sqlite_master ORDER BY name");
        QStringList all;
        while (names.step())
            all.append(names.text(0).value_or(QString()));
        // Our own schema alone: the days, their key and the versions table.
        QCOMPARE(all, (QStringList { u"NewIndex"_s, u"nikki"_s, u"versions"_s }));
        // The month's number is also kept in the database's user_version, and has to be there in a
        // month made by an import.
        QCOMPARE(month.database().userVersion(), 202403);
    }
};

QTEST_GUILESS_MAIN(tst_import)
#include "tst_import.moc"
