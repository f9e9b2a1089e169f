#include "storage/EntryStore.h"
#include "storage/MonthFileTools.h"
#include "storage/MonthFiles.h"
#include "support/TestFiles.h"
#include "support/TestProgramFolder.h"
#include "util/LarkError.h"

#include <QDir>
#include <QLocale>
#include <QTest>

#include <sqlite3.h>

using namespace MonthFileTools;

namespace {

const QDate Day(2002, 11, 8);

QString manyLines()
{
    QString text;
    for (int i = 1; i <= 2000; ++i)
        text += QStringLiteral("%1行目、カンマ, \"引用\" と 'quote'\r\n").arg(i);
    return text;
}

QString oneMegabyte()
{
    QString text;
    text.reserve(1 << 20);
    while (text.size() < (1 << 20))
        text += QStringLiteral("長い日記の一行。 long line of a long entry\r\n");
    return text.left(1 << 20);
}

} // namespace

class tst_EntryStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QDir::setCurrent(QDir::tempPath()); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void loadOfMonthWithoutFileCreatesNothing()
    {
        TestProgramFolder folder;
        MonthFiles files(folder.folder());
        EntryStore store(files);
        QCOMPARE(store.load(Day), QString(""));
        QCOMPARE(entriesOf(folder.path()), QStringList());

        QDir().mkpath(files.dataFolder());
        QCOMPARE(store.load(Day), QString(""));
        QCOMPARE(entriesOf(files.dataFolder()), QStringList());
    }

    // Loading skips every failing step and shows an empty day; it never changes the file.
    void loadOfUnreadableMonthIsEmpty_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not a database") << notADatabase();
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("database without the table") << QByteArray("other table");
    }
    void loadOfUnreadableMonthIsEmpty()
    {
        QFETCH(QByteArray, bytes);
        TestProgramFolder folder;
        MonthFiles files(folder.folder());
        const QString dbfile = files.path(2002, 11);
        if (bytes == "other table") {
            QDir().mkpath(files.dataFolder());
            Connection(dbfile).exec("CREATE TABLE notes (ymd TEXT, bunsho TEXT);"
                                    "INSERT INTO notes VALUES ('2002/11/08', 'elsewhere')");
            bytes = TestFiles::read(dbfile);
        } else {
            folder.write("nikki/200211.mdb", bytes);
        }
        QCOMPARE(EntryStore(files).load(Day), QString(""));
        QCOMPARE(TestFiles::read(dbfile), bytes);
        QCOMPARE(entriesOf(files.dataFolder()), QStringList({ "200211.mdb" }));
    }

    void firstSaveOfMonthMakesItsFile()
    {
        TestProgramFolder folder;
        MonthFiles files(folder.folder());
        EntryStore store(files);
        store.save(QDate(2002, 12, 31), QStringLiteral("大晦日"));
        store.save(QDate(2003, 1, 1), QStringLiteral("元日"));
        QCOMPARE(entriesOf(files.dataFolder()), QStringList({ "200212.mdb", "200301.mdb" }));
        QCOMPARE(readRows(files.path(2002, 12)), QList<Row>({ { "2002/12/31", "大晦日" } }));
        QCOMPARE(readRows(files.path(2003, 1)), QList<Row>({ { "2003/01/01", "元日" } }));
        QCOMPARE(entriesOf(folder.path()), QStringList({ "nikki" }));
    }

    void textIsStoredAndLoadedUnchanged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("spaces only") << "   ";
        QTest::newRow("a lone line break") << "\r\n";
        QTest::newRow("commas") << "one, two,, three,";
        QTest::newRow("quotes") << "He said \"it's\" '' \"\"";
        QTest::newRow("SQL-looking text") << "'; DROP TABLE nikki; --";
        QTest::newRow("key-looking text") << "x' OR ymd = '2002/11/09";
        QTest::newRow("many lines") << manyLines();
        QTest::newRow("one megabyte") << oneMegabyte();
        QTest::newRow("Japanese and full-width") << "今日は晴れ。ＡＢＣ　全角\r\n二行目";
        QTest::newRow("characters beyond the BMP") << "🐦 lark \U0002000B";
    }
    void textIsStoredAndLoadedUnchanged()
    {
        QFETCH(QString, text);
        TestProgramFolder folder;
        MonthFiles files(folder.folder());
        EntryStore store(files);
        store.save(Day.addDays(1), QStringLiteral("the next day"));
        store.save(Day, text);
        QCOMPARE(store.load(Day), text);
        QCOMPARE(readRows(files.path(2002, 11)),
            QList<Row>({ { "2002/11/08", text }, { "2002/11/09", "the next day" } }));
        // A second save of the same text changes nothing.
        store.save(Day, text);
        QCOMPARE(store.load(Day), text);
        QCOMPARE(store.load(Day.addDays(1)), QStringLiteral("the next day"));
    }

    // Each row: the texts saved one after the other for one day, and the rows left.
    void addChangeDelete_data()
    {
        QTest::addColumn<QStringList>("saves");
        QTest::addColumn<QList<Row>>("rows");
        QTest::newRow("an empty first save adds an empty row")
            << QStringList { "" } << QList<Row> { { "2002/11/08", QString("") } };
        QTest::newRow("a second empty save removes it") << QStringList { "", "" } << QList<Row> {};
        QTest::newRow("clearing the text deletes the row")
            << QStringList { "text", "" } << QList<Row> {};
        QTest::newRow("a new text changes the row")
            << QStringList { "first", "second" } << QList<Row> { { "2002/11/08", "second" } };
        QTest::newRow("empty row then text")
            << QStringList { "", "text" } << QList<Row> { { "2002/11/08", "text" } };
        QTest::newRow("deleted, then added again")
            << QStringList { "a", "", "b" } << QList<Row> { { "2002/11/08", "b" } };
    }
    void addChangeDelete()
    {
        QFETCH(QStringList, saves);
        QFETCH(QList<Row>, rows);
        TestProgramFolder folder;
        MonthFiles files(folder.folder());
        EntryStore store(files);
        for (const QString &text : saves)
            store.save(Day, text);
        QCOMPARE(readRows(files.path(2002, 11)), rows);
        QCOMPARE(store.load(Day), rows.isEmpty() ? QString("") : *rows.first().bunsho);
    }

    void onlyTheExactKeyMatches()
    {
        TestProgramFolder folder;
        MonthFiles files(folder.folder());
        EntryStore store(files);
        writeMonthFile(files.path(2002, 11),
            { { "2002/11/8", "another date form" }, { "02/11/08", "two-digit year" },
                { "2002/11/08 ", "trailing space" } },
            200211);
        QCOMPARE(store.load(Day), QString(""));

        store.save(Day, QStringLiteral("the day itself"));
        QCOMPARE(store.load(Day), QStringLiteral("the day itself"));
        QCOMPARE(readRows(files.path(2002, 11)),
            QList<Row>({ { "02/11/08", "two-digit year" }, { "2002/11/08", "the day itself" },
                { "2002/11/08 ", "trailing space" }, { "2002/11/8", "another date form" } }));
    }

    void keyIsTheSameWhateverTheLocale()
    {
        const QList<QLocale> locales { QLocale(QLocale::English, QLocale::UnitedStates),
            QLocale(QLocale::German, QLocale::Germany),
            QLocale(QLocale::Arabic, QLocale::SaudiArabia) };
        TestProgramFolder folder;
        MonthFiles files(folder.folder());
        EntryStore store(files);
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
        store.save(Day, QStringLiteral("written in Japan"));
        for (const QLocale &locale : locales) {
            QLocale::setDefault(locale);
            QCOMPARE(store.load(Day), QStringLiteral("written in Japan"));
        }
        QCOMPARE(
            readRows(files.path(2002, 11)), QList<Row>({ { "2002/11/08", "written in Japan" } }));
    }

    void failedSaveLeavesNonDatabaseExactlyAsItWas_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("a text file") << notADatabase();
        QTest::newRow("random-looking bytes") << QByteArray(8192, '\x9c');
    }
    void failedSaveLeavesNonDatabaseExactlyAsItWas()
    {
        QFETCH(QByteArray, bytes);
        TestProgramFolder folder;
        MonthFiles files(folder.folder());
        folder.write("nikki/200211.mdb", bytes);
        try {
            EntryStore(files).save(Day, QStringLiteral("not to be lost"));
            QFAIL("a save into a file that is no database succeeded");
        } catch (const LarkError &error) {
            QCOMPARE(error.number(), SQLITE_NOTADB);
            QCOMPARE(error.description(), QStringLiteral("file is not a database"));
        }
        QCOMPARE(folder.read("nikki/200211.mdb"), bytes);
        QCOMPARE(entriesOf(files.dataFolder()), QStringList({ "200211.mdb" }));
        QCOMPARE(entriesOf(folder.path()), QStringList({ "nikki" }));
    }

    // A save whose row cannot be written (here the table is gone) is abandoned whole: the month
    // file stays as it was, not even compacted, and no work file is left.
    void failedSaveLeavesTheMonthFileAsItWas()
    {
        TestProgramFolder folder;
        MonthFiles files(folder.folder());
        EntryStore store(files);
        store.save(Day, QStringLiteral("kept"));
        Connection(files.path(2002, 11))
            .exec("DROP INDEX NewIndex; ALTER TABLE nikki RENAME TO old");
        const QByteArray before = TestFiles::read(files.path(2002, 11));
        try {
            store.save(Day.addDays(1), QStringLiteral("new"));
            QFAIL("a save into a month without its table succeeded");
        } catch (const LarkError &error) {
            QCOMPARE(error.number(), SQLITE_ERROR);
            QCOMPARE(error.description(), QStringLiteral("no such table: nikki"));
        }
        QCOMPARE(TestFiles::read(files.path(2002, 11)), before);
        QCOMPARE(entriesOf(folder.path()), QStringList({ "nikki" }));
        QCOMPARE(entriesOf(files.dataFolder()), QStringList({ "200211.mdb" }));
    }

    void nothingStaysOpenAfterLoadOrSave()
    {
        TestProgramFolder folder;
        MonthFiles files(folder.folder());
        EntryStore store(files);
        store.save(Day, QStringLiteral("text"));
        QCOMPARE(store.load(Day), QStringLiteral("text"));
        const std::optional<bool> held = isHeldOpen(files.path(2002, 11));
        if (!held)
            QSKIP("open descriptors cannot be listed here");
        QVERIFY(!*held);
        QCOMPARE(entriesOf(files.dataFolder()), QStringList({ "200211.mdb" }));
    }
};

QTEST_GUILESS_MAIN(tst_EntryStore)
#include "tst_entrystore.moc"
