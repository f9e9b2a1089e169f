/*
 * Runs SqliteDatabase against real files in a fresh TestProgramFolder per test, then mostly looks
 * at what is left on disk. Refusals are checked twice: by the LarkError thrown and by bytes or
 * folder entries that must not have changed. A slot with a _data twin runs once per row of it.
 * Where a file is read back through the MonthFileTools helpers, an inner block first ends the
 * connection under test, so the helpers see its final state.
 */
#include "storage/MonthFileTools.h"
#include "storage/SqliteDatabase.h"
#include "storage/SqliteTransaction.h"
#include "support/TestFiles.h"
#include "support/TestProgramFolder.h"
#include "util/LarkError.h"

#include <QDir>
#include <QTest>

#include <sqlite3.h>

using namespace MonthFileTools;

// The thin layer over SQLite: what it refuses to do matters as much as what it does.
class tst_SqliteDatabase : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void openExistingNeverCreates()
    {
        TestProgramFolder folder;
        const QString path = folder.filePath("missing.mdb");
        try {
            SqliteDatabase::openExisting(path);
            QFAIL("opening a missing file succeeded");
        } catch (const LarkError &error) {
            QCOMPARE(error.number(), SQLITE_CANTOPEN);
            QVERIFY(!error.description().isEmpty());
        }
        // The error code alone would not show a stray file, so the folder must also list as empty.
        QCOMPARE(entriesOf(folder.path()), QStringList());
    }

    void openExistingRefusesWhatIsNoDatabase_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("killedWriteJournal"); // else a journal of stray bytes
        QTest::newRow("a text file") << notADatabase() << false;
        QTest::newRow("a few bytes") << QByteArray("MDB\x01", 4) << false;
        // The explicit length 16 keeps the closing zero byte, which a plain C string would drop.
        // The 64 repeats give 1024 bytes, whose first 16 differ from SQLite's real header string
        // in a single digit.
        QTest::newRow("a header that is almost SQLite's")
            << QByteArray("SQLite format 2\0", 16).repeated(64) << false;
        // A journal SQLite would roll back: it would write a database's pages into the file.
        QTest::newRow("a Jet file, the journal of a killed write beside it")
            << QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20).repeated(2000) << true;
    }
    void openExistingRefusesWhatIsNoDatabase()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, killedWriteJournal);
        TestProgramFolder folder;
        folder.write("month.mdb", bytes);
        // A journal beside it must not be rolled into it either.
        QByteArray journal(512, '\xd9');
        if (killedWriteJournal) {
            const QString other = folder.filePath("other.mdb");
            QList<Row> rows;
            // Twenty rows of 3000 characters, 60000 in all, spread the update over many pages, so
            // the journal holds real page images to put back.
            for (int day = 1; day <= 20; ++day)
                rows.append({ QStringLiteral("2002/11/%1").arg(day), QString(3000, u'x') });
            writeMonthFile(other, rows);
            killMidWrite(other, "UPDATE nikki SET bunsho = 'half written'");
            journal = TestFiles::read(other + "-journal");
        }
        // SQLite finds a journal by the database's name plus "-journal", so the one taken from
        // other.mdb has to take month.mdb's name to be considered at all.
        folder.write("month.mdb-journal", journal);
        const QString path = folder.filePath("month.mdb");
        try {
            SqliteDatabase db = SqliteDatabase::openExisting(path);
            // SQLite can put off reading the file until the first statement, so opening may
            // succeed; this read forces the header to be looked at, and the refusal may come from
            // either call.
            db.userVersion();
            QFAIL("a file that is no database was opened and read");
        } catch (const LarkError &error) {
            QCOMPARE(error.number(), SQLITE_NOTADB);
            QCOMPARE(error.description(),
                QStringLiteral("file is not a database: ") + QDir::toNativeSeparators(path));
        }
        // Both files must match byte for byte: a rollback would change the first and delete the
        // second.
        QCOMPARE(TestFiles::read(path), bytes);
        QCOMPARE(TestFiles::read(path + "-journal"), journal);
    }

    // A commit is on disk, the journal's deletion included, and leaves no file beside the month.
    void connectionsCommitDurably_data()
    {
        QTest::addColumn<bool>("created");
        QTest::newRow("a new file") << true;
        QTest::newRow("an existing file") << false;
    }
    // The synchronous setting belongs to a connection and is not stored in the file, so create and
    // openExisting must each set it. The test asks the very connection they return.
    void connectionsCommitDurably()
    {
        QFETCH(bool, created);
        TestProgramFolder folder;
        const QString path = folder.filePath("month.mdb");
        if (!created)
            writeMonthFile(path, {});
        SqliteDatabase db
            = created ? SqliteDatabase::create(path) : SqliteDatabase::openExisting(path);
        SqliteStatement synchronous = db.prepare("PRAGMA synchronous");
        // Column values exist only once step has reached a row.
        QVERIFY(synchronous.step());
        QCOMPARE(synchronous.integer(0), 3); // EXTRA
        SqliteStatement journal = db.prepare("PRAGMA journal_mode");
        QVERIFY(journal.step());
        QCOMPARE(journal.text(0), QStringLiteral("delete"));
    }

    void createRefusesAnExistingFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // To SQLite a file of zero bytes is a valid empty database, so the engine by itself would
        // accept it.
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("file with contents") << notADatabase();
    }
    void createRefusesAnExistingFile()
    {
        QFETCH(QByteArray, bytes);
        TestProgramFolder folder;
        folder.write("month.mdb", bytes);
        QVERIFY_THROWS_EXCEPTION(LarkError, SqliteDatabase::create(folder.filePath("month.mdb")));
        QCOMPARE(folder.read("month.mdb"), bytes);
    }

    void vacuumIntoCopiesRowsAndHeaderNumber()
    {
        TestProgramFolder folder;
        // Text, empty text and NULL each get a row, since a copy that confused the last two would
        // pass with plain text alone.
        const QList<Row> rows { { "2002/11/01", "one" }, { "2002/11/02", "" },
            { "2002/11/03", std::nullopt } };
        writeMonthFile(folder.filePath("month.mdb"), rows, 200211);
        {
            SqliteDatabase db = SqliteDatabase::openExisting(folder.filePath("month.mdb"));
            db.vacuumInto(folder.filePath("copy.mdb"));
        }
        QCOMPARE(readRows(folder.filePath("copy.mdb")), rows);
        QCOMPARE(userVersion(folder.filePath("copy.mdb")), 200211);
        QCOMPARE(entriesOf(folder.path()), QStringList({ "copy.mdb", "month.mdb" }));
    }

    void vacuumIntoFailsWhenTheCopyExists_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // SQLite itself would write into an existing empty file.
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("file with contents") << notADatabase();
    }
    void vacuumIntoFailsWhenTheCopyExists()
    {
        QFETCH(QByteArray, bytes);
        TestProgramFolder folder;
        // The source is sound and has a row, so the existing copy.mdb is the one reason left for
        // the copy to fail.
        writeMonthFile(folder.filePath("month.mdb"), { { "2002/11/01", "one" } });
        folder.write("copy.mdb", bytes);
        SqliteDatabase db = SqliteDatabase::openExisting(folder.filePath("month.mdb"));
        QVERIFY_THROWS_EXCEPTION(LarkError, db.vacuumInto(folder.filePath("copy.mdb")));
        QCOMPARE(folder.read("copy.mdb"), bytes);
    }

    void errorsCarryTheEnginesCodeAndMessage()
    {
        TestProgramFolder folder;
        writeMonthFile(folder.filePath("month.mdb"), {});
        SqliteDatabase db = SqliteDatabase::openExisting(folder.filePath("month.mdb"));
        try {
            db.execute("INSERT INTO nothere VALUES (1)");
            QFAIL("a statement on a missing table succeeded");
        } catch (const LarkError &error) {
            QCOMPARE(error.number(), SQLITE_ERROR);
            // The description is the engine's message, a colon and the path with native
            // separators, so on Windows the slashes turn into backslashes.
            QCOMPARE(error.description(),
                QStringLiteral("no such table: nothere: ")
                    + QDir::toNativeSeparators(folder.filePath("month.mdb")));
        }
    }

    void uncommittedTransactionIsRolledBack()
    {
        TestProgramFolder folder;
        const QString path = folder.filePath("month.mdb");
        writeMonthFile(path, { { "2002/11/01", "kept" } });
        {
            SqliteDatabase db = SqliteDatabase::openExisting(path);
            // Must be declared after db: locals are destroyed in reverse order, so the transaction
            // ends while its connection is still open.
            SqliteTransaction transaction(db);
            db.execute("DELETE FROM nikki");
            // goes without commit, as when a later step throws
        }
        QCOMPARE(readRows(path), QList<Row>({ { "2002/11/01", "kept" } }));
        QVERIFY(!folder.exists("month.mdb-journal"));
    }

    void nothingStaysOpenOrBeside()
    {
        TestProgramFolder folder;
        const QString path = folder.filePath("month.mdb");
        {
            SqliteDatabase db = SqliteDatabase::create(path);
            db.execute("CREATE TABLE nikki (ymd TEXT NOT NULL, bunsho TEXT)");
            SqliteStatement insert = db.prepare("INSERT INTO nikki VALUES (?1, ?2)");
            insert.bind(1, QStringLiteral("2002/11/01"));
            // A default QString is null as well as empty, the case that could most easily end up
            // as NULL in the column.
            insert.bind(2, QString());
            insert.run();
        }
        const std::optional<bool> held = isHeldOpen(path);
        // No value means the platform cannot tell, which is a skip and not a pass. The question
        // comes before readRows, which opens the file itself.
        if (!held)
            QSKIP("open descriptors cannot be listed here");
        QVERIFY(!*held);
        QCOMPARE(entriesOf(folder.path()), QStringList({ "month.mdb" }));
        // An empty QString is stored as an empty text, not as NULL.
        QCOMPARE(readRows(path), QList<Row>({ { "2002/11/01", QString("") } }));
    }
};

// The tests need no GUI, so a core application is enough. The moc include has to follow because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_SqliteDatabase)
#include "tst_sqlitedatabase.moc"
