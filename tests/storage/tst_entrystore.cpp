/*
 * Puts loading and saving of a day's text to the test against real month files. Typically a test
 * builds a DiaryFixture, brings the month file into some state through a save, raw bytes or SQL on
 * a separate Connection, then calls entries.load or entries.save. It judges the outcome by the
 * text returned, the rows or bytes in the file, and the folder listings, where a leftover journal
 * or work file would show. A load reports trouble in Loaded::failure, while a save throws
 * LarkError.
 */
#include "storage/EntryStore.h"
#include "storage/MonthDatabase.h"
#include "storage/MonthFileTools.h"
#include "support/DiaryFixture.h"
#include "support/TestFiles.h"
#include "util/LarkError.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace MonthFileTools;

namespace {

// The single-digit day makes zero padding visible: the key in the month file is 2002/11/08, and
// the file is 200211.mdb.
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
    // Each line is 36 UTF-16 units long, so the loop stops at 29,128 lines, or 1,048,608 units,
    // and left() then drops the last 32. The size is counted in QChars, not in the bytes the file
    // will hold.
    while (text.size() < (1 << 20))
        text += QStringLiteral("長い日記の一行。 long line of a long entry\r\n");
    return text.left(1 << 20);
}

} // namespace

// Qt Test calls init before and cleanup after each test, and runs a test once per row where a slot
// of the same name ending in _data supplies rows. Every test makes its own DiaryFixture, so no
// month file passes from one to the next.
class tst_EntryStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QDir::setCurrent(QDir::tempPath()); }
    // Runs even when a failed QCOMPARE returns early from the test, so the default locale set in
    // keyIsTheSameWhateverTheLocale cannot reach the tests after it.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void loadOfMonthWithoutFileCreatesNothing()
    {
        DiaryFixture diary;
        QCOMPARE(diary.entries.load(Day).text, QString(""));
        QCOMPARE(entriesOf(diary.path()), QStringList());

        // The second case has the folder but no month file; opening the database in a mode that
        // creates files would leave a 200211.mdb here.
        QDir().mkpath(diary.dataFolder());
        QCOMPARE(diary.entries.load(Day).text, QString(""));
        QCOMPARE(entriesOf(diary.dataFolder()), QStringList());
    }

    // A month file that is there but cannot be read is a failed load, never an empty day: the
    // caller must not save over an entry it has not seen. The file is never changed, and the
    // failure names it. An empty file holds nothing, so its days are simply empty.
    void loadOfUnreadableMonth_data()
    {
        // Two values are markers, not file contents: for "other table" and "damaged" the test
        // builds the file itself, because it needs a real database first. The other values are
        // written to the file as they stand.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("fails");
        QTest::newRow("not a database") << notADatabase() << true;
        QTest::newRow("database without the table") << QByteArray("other table") << true;
        QTest::newRow("damaged database") << QByteArray("damaged") << true;
        QTest::newRow("empty file") << QByteArray() << false;
    }
    void loadOfUnreadableMonth()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, fails);
        DiaryFixture diary;
        const QString dbfile = diary.monthFile(2002, 11);
        QDir().mkpath(diary.dataFolder());
        if (bytes == "other table") {
            // The temporary Connection is destroyed at the end of this statement, so it is gone
            // before the file's bytes are read.
            Connection(dbfile).exec("CREATE TABLE notes (ymd TEXT, bunsho TEXT);"
                                    "INSERT INTO notes VALUES ('2002/11/08', 'elsewhere')");
            bytes = TestFiles::read(dbfile);
        } else if (bytes == "damaged") {
            diary.entries.save(Day, QStringLiteral("the day's entry"));
            bytes = TestFiles::read(dbfile);
            // An SQLite file starts with a 100-byte header. Leaving it whole means the file is
            // still recognised as a database, and the damage is met only when the content behind
            // the header is read.
            bytes.replace(100, bytes.size() - 100, QByteArray(bytes.size() - 100, '\xAB'));
            diary.programFolder.write("nikki/200211.mdb", bytes);
        } else {
            diary.programFolder.write("nikki/200211.mdb", bytes);
        }
        const EntryStore::Loaded loaded = diary.entries.load(Day);
        QCOMPARE(loaded.text, QString(""));
        QCOMPARE(loaded.failure.has_value(), fails);
        if (fails)
            QVERIFY2(loaded.failure->description().contains(QDir::toNativeSeparators(dbfile)),
                qPrintable(loaded.failure->description()));
        QCOMPARE(TestFiles::read(dbfile), bytes);
        QCOMPARE(entriesOf(diary.dataFolder()), QStringList({ "200211.mdb" }));
    }

    // A write killed in the middle of its transaction left the month file half written with its
    // journal: the load rolls it back and reads the entry as it was, and no journal stays.
    void loadRollsBackAWriteKilledMidway()
    {
        DiaryFixture diary;
        const QString dbfile = diary.monthFile(2002, 11);
        QList<Row> rows;
        // Nineteen of the twenty rows keep 7 x 200 = 1400 characters each, so the table covers
        // many pages and an update of every row can be cut off with only part of them written. The
        // two-digit days keep the list in key order, as readRows returns it.
        for (int day = 1; day <= 20; ++day)
            rows.append({ QStringLiteral("2002/11/%1").arg(day, 2, 10, QLatin1Char('0')),
                QStringLiteral("十一月の日記。").repeated(200) });
        rows[7].bunsho = QStringLiteral("殺される前の日記");
        writeMonthFile(dbfile, rows, 200211);
        const QByteArray sound = TestFiles::read(dbfile);
        killMidWrite(dbfile, "UPDATE nikki SET bunsho = 'half written'");
        // These two checks guard the set-up: without a journal and a changed file, the load would
        // have nothing to roll back and the test would pass for no reason.
        QVERIFY(QFileInfo::exists(dbfile + "-journal"));
        QVERIFY(TestFiles::read(dbfile) != sound);

        const EntryStore::Loaded loaded = diary.entries.load(Day);
        QVERIFY2(!loaded.failure, qPrintable(loaded.failure ? loaded.failure->description() : ""));
        QCOMPARE(loaded.text, QStringLiteral("殺される前の日記"));
        QCOMPARE(entriesOf(diary.dataFolder()), QStringList({ "200211.mdb" }));
        QCOMPARE(readRows(dbfile), rows);
    }

    // A month file that is a symbolic link is read through it; one whose target is missing is
    // a failed load that says so, and nothing is made where the target was.
    void loadOfMonthThatIsALink_data()
    {
        QTest::addColumn<bool>("targetThere");
        QTest::newRow("to a month file") << true;
        QTest::newRow("to nothing") << false;
    }
    void loadOfMonthThatIsALink()
    {
        QFETCH(bool, targetThere);
        if (const QString why = TestFiles::noLinksHere(); !why.isEmpty())
            QSKIP(qPrintable(why));
        DiaryFixture diary;
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath("synced-200211.mdb");
        if (targetThere)
            writeMonthFile(target, { { "2002/11/08", "リンク先の日記" } }, 200211);
        QDir().mkpath(diary.dataFolder());
        QVERIFY(TestFiles::symlink(target, diary.monthFile(2002, 11)));

        const EntryStore::Loaded loaded = diary.entries.load(Day);
        QCOMPARE(loaded.failure.has_value(), !targetThere);
        if (targetThere) {
            QCOMPARE(loaded.text, QStringLiteral("リンク先の日記"));
        } else {
            QCOMPARE(loaded.text, QString(""));
            QVERIFY2(
                loaded.failure->description().startsWith(QStringLiteral("リンク先がありません")),
                qPrintable(loaded.failure->description()));
        }
        // The target's folder is looked at as well: opening the missing target in a creating mode
        // would make a new database there, at the far end of the link.
        QCOMPARE(entriesOf(elsewhere.path()),
            targetThere ? QStringList({ "synced-200211.mdb" }) : QStringList());
    }

    // Another program holding the month file locked is waited for; a lock that outlasts the
    // wait fails the load, naming the file, and the stored row is untouched.
    void lockedMonthIsWaitedForThenFails()
    {
        DiaryFixture diary;
        diary.entries.save(Day, QStringLiteral("stored before the lock"));
        const QString dbfile = diary.monthFile(2002, 11);

        {
            auto holder = std::make_unique<Connection>(dbfile);
            holder->exec("BEGIN EXCLUSIVE");
            // The lock is held for 300 milliseconds, which the load has to outwait. The thread
            // uses holder by reference, so it must be joined before the block ends.
            std::thread release([&holder] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                holder.reset(); // ends the transaction with the connection
            });
            const EntryStore::Loaded loaded = diary.entries.load(Day);
            // Joined before the checks, because a failed check returns from the test, and
            // destroying a thread that is still joinable ends the whole program.
            release.join();
            QVERIFY2(
                !loaded.failure, qPrintable(loaded.failure ? loaded.failure->description() : ""));
            QCOMPARE(loaded.text, QStringLiteral("stored before the lock"));
        }

        Connection holder(dbfile);
        holder.exec("BEGIN EXCLUSIVE");
        const EntryStore::Loaded loaded = diary.entries.load(Day);
        QVERIFY(loaded.failure);
        QCOMPARE(loaded.failure->number(), SQLITE_BUSY);
        QVERIFY2(loaded.failure->description().contains(QDir::toNativeSeparators(dbfile)),
            qPrintable(loaded.failure->description()));
        // readRows would meet the lock too, so it has to go first.
        holder.exec("ROLLBACK");
        QCOMPARE(readRows(dbfile), QList<Row>({ { "2002/11/08", "stored before the lock" } }));
    }

    // A month file left empty (0 bytes, by a sync tool or a full disk) is given its table at
    // the next save instead of failing every save from then on.
    void emptyMonthFileGetsItsTable()
    {
        DiaryFixture diary;
        // SQLite opens a file of 0 bytes as a database without tables, so the trouble starts only
        // when the nikki table is asked for.
        diary.programFolder.write("nikki/200211.mdb", QByteArray());
        diary.entries.save(Day, QStringLiteral("after the empty file"));
        diary.entries.save(Day.addDays(1), QStringLiteral("and the next day"));
        QCOMPARE(readRows(diary.monthFile(2002, 11)),
            QList<Row>({ { "2002/11/08", "after the empty file" },
                { "2002/11/09", "and the next day" } }));
        QCOMPARE(entriesOf(diary.dataFolder()), QStringList({ "200211.mdb" }));
    }

    void firstSaveOfMonthMakesItsFile()
    {
        DiaryFixture diary;
        diary.entries.save(QDate(2002, 12, 31), QStringLiteral("大晦日"));
        diary.entries.save(QDate(2003, 1, 1), QStringLiteral("元日"));
        QCOMPARE(entriesOf(diary.dataFolder()), QStringList({ "200212.mdb", "200301.mdb" }));
        QCOMPARE(readRows(diary.monthFile(2002, 12)), QList<Row>({ { "2002/12/31", "大晦日" } }));
        QCOMPARE(readRows(diary.monthFile(2003, 1)), QList<Row>({ { "2003/01/01", "元日" } }));
        QCOMPARE(entriesOf(diary.path()), QStringList({ "nikki" }));
    }

    void textIsStoredAndLoadedUnchanged_data()
    {
        QTest::addColumn<QString>("text");
        // Blank text is still text. If a save trimmed it, it would count as empty and follow the
        // rules shown in addChangeDelete.
        QTest::newRow("spaces only") << "   ";
        QTest::newRow("a lone line break") << "\r\n";
        QTest::newRow("commas") << "one, two,, three,";
        QTest::newRow("quotes") << "He said \"it's\" '' \"\"";
        QTest::newRow("SQL-looking text") << "'; DROP TABLE nikki; --";
        // Pasted between quotes into an SQL condition, this text would also select the row of the
        // next day, which the test stores beside it.
        QTest::newRow("key-looking text") << "x' OR ymd = '2002/11/09";
        QTest::newRow("many lines") << manyLines();
        QTest::newRow("one megabyte") << oneMegabyte();
        QTest::newRow("Japanese and full-width") << "今日は晴れ。ＡＢＣ　全角\r\n二行目";
        QTest::newRow("characters beyond the BMP") << "🐦 lark \U0002000B";
    }
    void textIsStoredAndLoadedUnchanged()
    {
        QFETCH(QString, text);
        DiaryFixture diary;
        diary.entries.save(Day.addDays(1), QStringLiteral("the next day"));
        diary.entries.save(Day, text);
        QCOMPARE(diary.entries.load(Day).text, text);
        QCOMPARE(readRows(diary.monthFile(2002, 11)),
            QList<Row>({ { "2002/11/08", text }, { "2002/11/09", "the next day" } }));
        // A second save of the same text changes nothing.
        diary.entries.save(Day, text);
        QCOMPARE(diary.entries.load(Day).text, text);
        QCOMPARE(diary.entries.load(Day.addDays(1)).text, QStringLiteral("the next day"));
    }

    // Each row: the texts saved one after the other for one day, and the rows left.
    void addChangeDelete_data()
    {
        QTest::addColumn<QStringList>("saves");
        QTest::addColumn<QList<Row>>("rows");
        // An empty save does one of two things: where the day has no row it adds one with empty
        // text, and where there is a row it deletes it.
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
        DiaryFixture diary;
        for (const QString &text : saves)
            diary.entries.save(Day, text);
        QCOMPARE(readRows(diary.monthFile(2002, 11)), rows);
        // A missing row and an empty row both load as an empty text, so only the row comparison
        // above can tell them apart.
        QCOMPARE(diary.entries.load(Day).text, rows.isEmpty() ? QString("") : *rows.first().bunsho);
    }

    void onlyTheExactKeyMatches()
    {
        DiaryFixture diary;
        // Three keys that a looser match would take for the day: no zero before the 8, a two-digit
        // year, and a space at the end.
        writeMonthFile(diary.monthFile(2002, 11),
            { { "2002/11/8", "another date form" }, { "02/11/08", "two-digit year" },
                { "2002/11/08 ", "trailing space" } },
            200211);
        QCOMPARE(diary.entries.load(Day).text, QString(""));

        diary.entries.save(Day, QStringLiteral("the day itself"));
        QCOMPARE(diary.entries.load(Day).text, QStringLiteral("the day itself"));
        // The save added a fourth row and touched none of the three. Keys sort character by
        // character, so "2002/11/8" comes last because 8 sorts after 0.
        QCOMPARE(readRows(diary.monthFile(2002, 11)),
            QList<Row>({ { "02/11/08", "two-digit year" }, { "2002/11/08", "the day itself" },
                { "2002/11/08 ", "trailing space" }, { "2002/11/8", "another date form" } }));
    }

    void keyIsTheSameWhateverTheLocale()
    {
        // These write dates in other orders and with other separators or digits, so a key
        // formatted by the default locale would not be found again.
        const QList<QLocale> locales { QLocale(QLocale::English, QLocale::UnitedStates),
            QLocale(QLocale::German, QLocale::Germany),
            QLocale(QLocale::Arabic, QLocale::SaudiArabia) };
        DiaryFixture diary;
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
        diary.entries.save(Day, QStringLiteral("written in Japan"));
        for (const QLocale &locale : locales) {
            QLocale::setDefault(locale);
            QCOMPARE(diary.entries.load(Day).text, QStringLiteral("written in Japan"));
        }
        QCOMPARE(readRows(diary.monthFile(2002, 11)),
            QList<Row>({ { "2002/11/08", "written in Japan" } }));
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
        DiaryFixture diary;
        diary.programFolder.write("nikki/200211.mdb", bytes);
        try {
            diary.entries.save(Day, QStringLiteral("not to be lost"));
            QFAIL("a save into a file that is no database succeeded");
        } catch (const LarkError &error) {
            // The number is SQLite's own result code, and the description is its message followed
            // by the month file's path.
            QCOMPARE(error.number(), SQLITE_NOTADB);
            QCOMPARE(error.description(),
                QStringLiteral("file is not a database: ")
                    + QDir::toNativeSeparators(diary.monthFile(2002, 11)));
        }
        QCOMPARE(diary.programFolder.read("nikki/200211.mdb"), bytes);
        QCOMPARE(entriesOf(diary.dataFolder()), QStringList({ "200211.mdb" }));
        QCOMPARE(entriesOf(diary.path()), QStringList({ "nikki" }));
    }

    // A save whose row cannot be written (here the table is gone) is abandoned whole: the month
    // file stays as it was, not even compacted, and no work file is left.
    void failedSaveLeavesTheMonthFileAsItWas()
    {
        DiaryFixture diary;
        diary.entries.save(Day, QStringLiteral("kept"));
        // The file stays a valid database that merely lacks the nikki table, so the save gets past
        // opening it and fails at the table itself.
        Connection(diary.monthFile(2002, 11))
            .exec("DROP INDEX NewIndex; ALTER TABLE nikki RENAME TO old");
        const QByteArray before = TestFiles::read(diary.monthFile(2002, 11));
        try {
            diary.entries.save(Day.addDays(1), QStringLiteral("new"));
            QFAIL("a save into a month without its table succeeded");
        } catch (const LarkError &error) {
            QCOMPARE(error.number(), SQLITE_ERROR);
            // Named by the month file, not by the work copy the change was made in.
            QCOMPARE(error.description(),
                QStringLiteral("no such table: nikki: ")
                    + QDir::toNativeSeparators(diary.monthFile(2002, 11)));
        }
        QCOMPARE(TestFiles::read(diary.monthFile(2002, 11)), before);
        QCOMPARE(entriesOf(diary.path()), QStringList({ "nikki" }));
        QCOMPARE(entriesOf(diary.dataFolder()), QStringList({ "200211.mdb" }));
    }

    // The search and the marks of the days read months on threads of their own while the
    // window saves: a save whose month a reader holds open at that moment still replaces it
    // (on Windows once the reader lets go), and the reader has read the text it found.
    void saveWhileAReaderHoldsTheMonth()
    {
        DiaryFixture diary;
        diary.write(Day, QStringLiteral("before"));
        // The reader writes this before it sets holding, and it is looked at here only after join,
        // so it needs no lock of its own.
        std::optional<QString> read;
        std::atomic<bool> holding = false;
        std::thread reader([&] {
            MonthDatabase month
                = MonthDatabase::open(diary.monthFile(2002, 11), SqliteDatabase::Access::ReadOnly);
            // The statement stays unfinished on its first row, which keeps the month open for
            // reading during the sleep. It is declared after month, so it is destroyed before the
            // database it runs on.
            SqliteStatement rows = month.rowsFromLast();
            if (rows.step())
                read = rows.text(1);
            holding = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        });
        // Saving earlier could finish before the reader has opened the month, and the two would
        // not overlap.
        while (!holding)
            std::this_thread::yield();
        try {
            diary.entries.save(Day, QStringLiteral("after"));
        } catch (const LarkError &error) {
            // QFAIL returns from the test, and a std::thread destroyed while joinable ends the
            // program, so the join comes first.
            reader.join();
            QFAIL(qPrintable(error.description()));
        }
        reader.join();
        QCOMPARE(read, std::optional<QString>(QStringLiteral("before")));
        QCOMPARE(diary.entries.load(Day).text, QStringLiteral("after"));
        QCOMPARE(entriesOf(diary.dataFolder()), QStringList({ "200211.mdb" }));
    }

    void nothingStaysOpenAfterLoadOrSave()
    {
        DiaryFixture diary;
        diary.entries.save(Day, QStringLiteral("text"));
        QCOMPARE(diary.entries.load(Day).text, QStringLiteral("text"));
        const std::optional<bool> held = isHeldOpen(diary.monthFile(2002, 11));
        if (!held)
            QSKIP("open descriptors cannot be listed here");
        QVERIFY(!*held);
        QCOMPARE(entriesOf(diary.dataFolder()), QStringList({ "200211.mdb" }));
    }
};

// Runs the slots with a QCoreApplication and no GUI. The class is declared in this source file, so
// the moc output has to be included at the end for Q_OBJECT to link.
QTEST_GUILESS_MAIN(tst_EntryStore)
#include "tst_entrystore.moc"
