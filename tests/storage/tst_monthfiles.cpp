#include "storage/EntryStore.h"
#include "storage/MonthFileTools.h"
#include "storage/MonthFiles.h"
#include "support/TestFiles.h"
#include "support/TestProgramFolder.h"
#include "util/LarkError.h"

#include <QDir>
#include <QTest>

#include <sqlite3.h>

using namespace MonthFileTools;

namespace {

// Rows enough to take several pages, with the kinds of text a month holds.
QList<Row> sampleRows()
{
    return { { "2002/11/01", "朝から雨。\r\n傘を忘れた。" }, { "2002/11/02", "" },
        { "2002/11/03", std::nullopt }, { "2002/11/04", QString(20000, QChar(u'あ')) },
        { "2002/11/30", "'; DROP TABLE nikki; --" } };
}

// The pages of a database file from page 2 on overwritten: the header still says SQLite, the
// rest cannot be read.
QByteArray corrupted(const QByteArray &database)
{
    QByteArray bytes = database;
    for (qsizetype i = 4096; i < bytes.size(); ++i)
        bytes[i] = char(0xA5);
    return bytes;
}

} // namespace

class tst_MonthFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    void monthFileName_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("relative");
        QTest::newRow("November 2002") << 2002 << 11 << "nikki/200211.mdb";
        QTest::newRow("December before a year end") << 2002 << 12 << "nikki/200212.mdb";
        QTest::newRow("January after a year end has two digits") << 2003 << 1 << "nikki/200301.mdb";
        QTest::newRow("a year of three digits has four") << 987 << 5 << "nikki/098705.mdb";
    }
    void monthFileName()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QString, relative);
        TestProgramFolder folder;
        MonthFiles files(folder.folder());
        QCOMPARE(files.path(year, month), folder.filePath(relative));
        QCOMPARE(files.dataFolder(), folder.filePath("nikki"));
        QCOMPARE(files.workFile(), folder.filePath("ndb.mdb"));
    }

    void firstStartMakesFolderFileTableAndIndex()
    {
        TestProgramFolder folder;
        MonthFiles files(folder.folder());
        const QString dbfile = files.path(2002, 11);
        files.dbcheck(dbfile);

        QCOMPARE(entriesOf(folder.path()), QStringList({ "nikki" }));
        QCOMPARE(entriesOf(folder.filePath("nikki")), QStringList({ "200211.mdb" }));
        Connection db(dbfile, SQLITE_OPEN_READONLY);
        using Texts = QList<QList<std::optional<QString>>>;
        QCOMPARE(db.query("SELECT type, name, tbl_name FROM sqlite_master ORDER BY type, name"),
            Texts({ { "index", "NewIndex", "nikki" }, { "table", "nikki", "nikki" } }));
        QCOMPARE(db.query("SELECT name, type FROM pragma_table_info('nikki') ORDER BY cid"),
            Texts({ { "ymd", "TEXT" }, { "bunsho", "TEXT" } }));
        QCOMPARE(
            db.query("SELECT \"unique\" FROM pragma_index_list('nikki') WHERE name = 'NewIndex'"),
            Texts({ { "1" } }));
        QCOMPARE(db.query("SELECT name FROM pragma_index_info('NewIndex')"), Texts({ { "ymd" } }));
        QCOMPARE(db.query("SELECT count(*) FROM nikki"), Texts({ { "0" } }));
        QCOMPARE(userVersion(dbfile), 200211);
    }

    // A month file is made under another name and renamed when complete: a leftover of a crash
    // while making one does not stop the next check, and nothing but the month file remains.
    void newMonthFileIsMadeWholeBesideItsPlace()
    {
        TestProgramFolder folder;
        MonthFiles files(folder.folder());
        const QString dbfile = files.path(2002, 11);
        folder.write("nikki/200211.mdb.new", QByteArray());
        folder.write("nikki/200211.mdb.new-journal", QByteArray("partial"));

        EntryStore(files).save(QDate(2002, 11, 8), "最初の日記");

        QCOMPARE(entriesOf(folder.filePath("nikki")), QStringList({ "200211.mdb" }));
        QCOMPARE(EntryStore(files).load(QDate(2002, 11, 8)).text, QStringLiteral("最初の日記"));
        QCOMPARE(userVersion(dbfile), 200211);
    }

    // Both fields take the empty text; the key takes no second row for a day.
    void newTableTakesEmptyTextsAndOneRowADay()
    {
        TestProgramFolder folder;
        MonthFiles files(folder.folder());
        const QString dbfile = files.path(2002, 11);
        files.dbcheck(dbfile);
        Connection db(dbfile);
        db.exec("INSERT INTO nikki (ymd, bunsho) VALUES ('', '')");
        db.exec("INSERT INTO nikki (ymd, bunsho) VALUES ('2002/11/08', 'a')");
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
            db.exec("INSERT INTO nikki (ymd, bunsho) VALUES ('2002/11/08', 'b')"));
    }

    void compactionKeepsEveryRow()
    {
        TestProgramFolder folder;
        MonthFiles files(folder.folder());
        const QString dbfile = files.path(2002, 11);
        writeMonthFile(dbfile, sampleRows(), 200211);
        {
            // Free pages that a compaction gives back.
            Connection db(dbfile);
            db.exec("INSERT INTO nikki VALUES ('2002/11/20', hex(randomblob(200000)))");
            db.exec("DELETE FROM nikki WHERE ymd = '2002/11/20'");
        }
        const qint64 before = QFileInfo(dbfile).size();

        files.dbcheck(dbfile);

        QCOMPARE(readRows(dbfile), sampleRows());
        QVERIFY2(QFileInfo(dbfile).size() < before, "the month file was not compacted");
        QCOMPARE(entriesOf(folder.path()), QStringList({ "nikki" }));
        QCOMPARE(entriesOf(folder.filePath("nikki")), QStringList({ "200211.mdb" }));
        QCOMPARE(QDir::toNativeSeparators(QDir::currentPath()),
            QDir::toNativeSeparators(QFileInfo(folder.path()).canonicalFilePath()));
    }

    void compactionRecordsTheMonthInOlderFiles()
    {
        TestProgramFolder folder;
        MonthFiles files(folder.folder());
        const QString dbfile = files.path(2002, 12);
        writeMonthFile(dbfile, sampleRows(), 0);
        files.dbcheck(dbfile);
        QCOMPARE(userVersion(dbfile), 200212);
        QCOMPARE(readRows(dbfile), sampleRows());
    }

    // What step 1 of a compaction deletes: every leftover work file that is not the only copy of
    // a month.
    void staleWorkFileIsDeleted_data()
    {
        QTest::addColumn<int>("copyOf"); // yyyymm of the month the work file is a copy of, 0 none
        QTest::addColumn<QByteArray>("bytes"); // when not a copy, the work file's bytes
        QTest::addColumn<bool>("journalBeside");
        QTest::newRow("copy of the month being compacted") << 200211 << QByteArray() << false;
        QTest::newRow("copy of another month whose file is intact")
            << 200210 << QByteArray() << false;
        QTest::newRow("copy still being written (journal beside)")
            << 200209 << QByteArray() << true;
        QTest::newRow("not a database") << 0 << notADatabase() << false;
        QTest::newRow("partial copy") << 0 << QByteArray() << false;
        QTest::newRow("copy that does not say its month") << -1 << QByteArray() << false;
    }
    void staleWorkFileIsDeleted()
    {
        QFETCH(int, copyOf);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, journalBeside);
        TestProgramFolder folder;
        MonthFiles files(folder.folder());
        const QString dbfile = files.path(2002, 11);
        writeMonthFile(dbfile, sampleRows(), 200211);
        writeMonthFile(files.path(2002, 10), { { "2002/10/01", "October" } }, 200210);
        const QString work = files.workFile();
        if (copyOf > 0) {
            writeMonthFile(work, { { "2002/09/09", "old copy" } }, copyOf);
        } else if (copyOf < 0) {
            writeMonthFile(work, { { "2002/09/09", "old copy" } }, 0);
        } else if (bytes.isEmpty()) {
            // Full length, but the later pages never written.
            writeMonthFile(work, sampleRows(), 200208);
            const QByteArray whole = TestFiles::read(work);
            const qsizetype half = whole.size() / 2;
            folder.write("ndb.mdb", whole.left(half) + QByteArray(whole.size() - half, '\0'));
        } else {
            folder.write("ndb.mdb", bytes);
        }
        if (journalBeside)
            folder.write("ndb.mdb-journal", QByteArray(1024, '\x01'));

        files.dbcheck(dbfile);

        QCOMPARE(readRows(dbfile), sampleRows());
        QCOMPARE(readRows(files.path(2002, 10)), QList<Row>({ { "2002/10/01", "October" } }));
        QCOMPARE(entriesOf(folder.path()), QStringList({ "nikki" }));
        QCOMPARE(entriesOf(folder.filePath("nikki")), QStringList({ "200210.mdb", "200211.mdb" }));
    }

    // A compaction that stopped after the month file was deleted and before the copy was renamed
    // (as older versions did it) left the month's rows only in the work file.
    void interruptedCompactionIsRestored_data()
    {
        QTest::addColumn<QDate>("savedDay");
        QTest::newRow("next save of the same month") << QDate(2002, 10, 15);
        QTest::newRow("next save of another month") << QDate(2002, 11, 5);
        QTest::newRow("next save of a month with no file yet") << QDate(2003, 1, 1);
    }
    void interruptedCompactionIsRestored()
    {
        QFETCH(QDate, savedDay);
        TestProgramFolder folder;
        MonthFiles files(folder.folder());
        EntryStore store(files);
        store.save(QDate(2002, 10, 1), QStringLiteral("October's first"));
        store.save(QDate(2002, 10, 31), QStringLiteral("Halloween"));
        store.save(QDate(2002, 11, 4), QStringLiteral("November"));
        {
            Connection month(files.path(2002, 10));
            month.query("VACUUM INTO ?1", { files.workFile() });
        }
        QVERIFY(QFile::remove(files.path(2002, 10)));

        store.save(savedDay, QStringLiteral("saved after the crash"));

        QCOMPARE(store.load(QDate(2002, 10, 1)).text, QStringLiteral("October's first"));
        QCOMPARE(store.load(QDate(2002, 10, 31)).text, QStringLiteral("Halloween"));
        QCOMPARE(store.load(QDate(2002, 11, 4)).text, QStringLiteral("November"));
        QCOMPARE(store.load(savedDay).text, QStringLiteral("saved after the crash"));
        QVERIFY(!folder.exists("ndb.mdb"));
        QVERIFY(folder.exists("nikki/200210.mdb"));
    }

    void workFileOfAMonthIsRestoredAtCheckEvenWithoutCompaction()
    {
        // dbcheck of a month that has no file creates it; the orphaned copy is still put back.
        TestProgramFolder folder;
        MonthFiles files(folder.folder());
        writeMonthFile(files.workFile(), { { "2002/08/08", "August" } }, 200208);
        QDir().mkpath(files.dataFolder());
        files.dbcheck(files.path(2002, 11));
        QCOMPARE(readRows(files.path(2002, 8)), QList<Row>({ { "2002/08/08", "August" } }));
        QCOMPARE(entriesOf(folder.filePath("nikki")), QStringList({ "200208.mdb", "200211.mdb" }));
        QVERIFY(!folder.exists("ndb.mdb"));
    }

    void monthFileThatIsNoDatabaseIsLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("number");
        QTest::newRow("a text file") << notADatabase() << SQLITE_NOTADB;
        QTest::newRow("a Jet file's first bytes")
            << QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20).repeated(100) << SQLITE_NOTADB;
    }
    void monthFileThatIsNoDatabaseIsLeftAlone()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, number);
        TestProgramFolder folder;
        MonthFiles files(folder.folder());
        folder.write("nikki/200211.mdb", bytes);
        try {
            files.dbcheck(files.path(2002, 11));
            QFAIL("a compaction of a file that is no database succeeded");
        } catch (const LarkError &error) {
            QCOMPARE(error.number(), number);
            QCOMPARE(error.description(),
                QStringLiteral("file is not a database: ")
                    + QDir::toNativeSeparators(files.path(2002, 11)));
        }
        QCOMPARE(folder.read("nikki/200211.mdb"), bytes);
        QCOMPARE(entriesOf(folder.filePath("nikki")), QStringList({ "200211.mdb" }));
        QCOMPARE(entriesOf(folder.path()), QStringList({ "nikki" }));
    }

    void failedCopyLeavesTheMonthFileAsItWas()
    {
        TestProgramFolder folder;
        MonthFiles files(folder.folder());
        const QString dbfile = files.path(2002, 11);
        writeMonthFile(dbfile, sampleRows(), 200211);
        const QByteArray broken = corrupted(TestFiles::read(dbfile));
        folder.write("nikki/200211.mdb", broken);

        try {
            files.dbcheck(dbfile);
            QFAIL("compacting a damaged file succeeded");
        } catch (const LarkError &error) {
            QCOMPARE(error.number(), SQLITE_CORRUPT);
        }
        QCOMPARE(TestFiles::read(dbfile), broken);
        QCOMPARE(entriesOf(folder.path()), QStringList({ "nikki" }));
        QCOMPARE(entriesOf(folder.filePath("nikki")), QStringList({ "200211.mdb" }));
    }

    void somethingNamedNikkiThatIsNoFolderFailsTheCheck()
    {
        TestProgramFolder folder;
        MonthFiles files(folder.folder());
        folder.write("nikki", "a file in the folder's place");
        QVERIFY_THROWS_EXCEPTION(LarkError, files.dbcheck(files.path(2002, 11)));
        QCOMPARE(folder.read("nikki"), QByteArray("a file in the folder's place"));
    }
};

QTEST_GUILESS_MAIN(tst_MonthFiles)
#include "tst_monthfiles.moc"
