/*
 * Puts month files as a whole to the test: their names, how dbcheck makes or compacts them, and
 * how leftovers of a broken compaction are deleted, restored or kept aside. Typically a test lays
 * out files with writeMonthFile or raw bytes, runs dbcheck or a save, then compares rows, bytes,
 * access rights and folder listings. The month of a file shows in three places, its name, the
 * user_version stored in it and its rows' keys, and some tests let these disagree to see which one
 * counts. Work files are tried both in the data folder and in the program's folder.
 */
#include "backup/BackupNames.h"
#include "storage/MonthFileName.h"
#include "storage/MonthFileStamp.h"
#include "storage/MonthFileTools.h"
#include "support/DiaryFixture.h"
#include "support/ScopedCurrentFolder.h"
#include "support/TestFiles.h"
#include "support/TmpfsMount.h"
#include "util/LarkError.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace MonthFileTools;

namespace {

// Rows enough to take several pages, with the kinds of text a month holds.
QList<Row> sampleRows()
{
    // The five texts cover a line break, the empty text, null, a text far longer than one page,
    // and quotes. Empty and null are different values here, so a compaction that turned one into
    // the other would fail the comparison. Keep the keys ascending: the list is compared with
    // readRows as it stands.
    return { { "2002/11/01", "朝から雨。\r\n傘を忘れた。" }, { "2002/11/02", "" },
        { "2002/11/03", std::nullopt }, { "2002/11/04", QString(20000, QChar(u'あ')) },
        { "2002/11/30", "'; DROP TABLE nikki; --" } };
}

// The pages of a database file from page 2 on overwritten: the header still says SQLite, the
// rest cannot be read.
QByteArray corrupted(const QByteArray &database)
{
    QByteArray bytes = database;
    // With SQLite's default page size of 4096 bytes, offset 4096 is where page 2 starts. Page 1,
    // with the file header and the schema, stays whole. A database of one page would come back
    // unchanged, so the input needs enough rows to reach page 2.
    for (qsizetype i = 4096; i < bytes.size(); ++i)
        bytes[i] = char(0xA5);
    return bytes;
}

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The access rights of a file as the file system has them (owner, group, others).
QFileDevice::Permissions modeOf(const QString &path)
{
    // Qt also reports the User flags, the rights of whoever runs the test. They are taken out, or
    // the same file mode would show different flags depending on the account.
    return QFile::permissions(path)
        & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

// The same of a file given permissions on this system (TestFiles::shownAs).
QFileDevice::Permissions modeAsShown(QFileDevice::Permissions permissions)
{
    // Masked like modeOf, so that the two results can be compared with each other.
    return TestFiles::shownAs(permissions)
        & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

} // namespace

// Lets rows be stored in the columns of a data-driven test. The macro has to stand outside any
// namespace, hence the full name of the type.
Q_DECLARE_METATYPE(MonthFileTools::Row)

QFileDevice::Permissions permissions0644()
{
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
        | QFileDevice::ReadOther;
}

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
        // Year 987 and month 5 are padded separately, to 0987 and 05, which makes 098705.
        QTest::newRow("a year of three digits has four") << 987 << 5 << "nikki/098705.mdb";
    }
    void monthFileName()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QString, relative);
        DiaryFixture diary;
        QCOMPARE(diary.monthFile(year, month), diary.filePath(relative));
        QCOMPARE(diary.dataFolder(), diary.filePath("nikki"));
        // The work file has one fixed name whatever the month, so the month it holds can be learnt
        // only from its contents.
        QCOMPARE(diary.monthFiles.workFile(), diary.filePath("nikki/ndb.mdb"));
        QCOMPARE(diary.monthFiles.earlierWorkFile(), diary.filePath("ndb.mdb"));
    }

    // The one rule for which file names are months, and the name made for a month.
    void monthNameRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("yyyymm"); // 0: not a month
        QTest::addColumn<int>("anyCase"); // the same, the ending's letter case aside
        QTest::newRow("a month") << "202112.mdb" << 202112 << 202112;
        // As a number the leading zero is lost: 98705 means year 987 and month 5, and fileName has
        // to put the zero back.
        QTest::newRow("a year of three digits") << "098705.mdb" << 98705 << 98705;
        QTest::newRow("year 0") << "000011.mdb" << 0 << 0;
        // A sign and five digits are also six characters, and a plain number conversion would
        // accept them, so length and conversion together are not enough of a test.
        QTest::newRow("a sign before the digits") << "+20211.mdb" << 0 << 0;
        QTest::newRow("a blank before the digits") << " 20211.mdb" << 0 << 0;
        QTest::newRow("month 13") << "202113.mdb" << 0 << 0;
        QTest::newRow("month 00") << "202100.mdb" << 0 << 0;
        // Unicode counts these as digits too, so the rule has to be for 0 to 9 alone.
        QTest::newRow("full-width digits") << "２０２１１２.mdb" << 0 << 0;
        QTest::newRow("seven digits") << "2021120.mdb" << 0 << 0;
        QTest::newRow("another ending") << "202112.mdb.jet" << 0 << 0;
        QTest::newRow("the ending's case") << "202112.MDB" << 0 << 202112;
        QTest::newRow("the ending's case mixed") << "200211.Mdb" << 0 << 200211;
        QTest::newRow("year 0, the ending's case") << "000011.MDB" << 0 << 0;
        QTest::newRow("a sign, the ending's case") << "+20211.MDB" << 0 << 0;
        QTest::newRow("a blank, the ending's case") << " 20211.MDB" << 0 << 0;
        QTest::newRow("month 13, the ending's case") << "202113.MDB" << 0 << 0;
        QTest::newRow("full-width digits, the ending's case") << "２０２１１２.MDB" << 0 << 0;
        QTest::newRow("the work file") << "ndb.mdb" << 0 << 0;
        QTest::newRow("the work file, the ending's case") << "NDB.MDB" << 0 << 0;
    }
    void monthNameRule()
    {
        QFETCH(QString, name);
        QFETCH(int, yyyymm);
        QFETCH(int, anyCase);
        // 0 can stand for no month because year 0 and month 00 are refused, so no accepted name
        // gives 0.
        QCOMPARE(MonthFileName::parse(name).value_or(0), yyyymm);
        QCOMPARE(MonthFileName::isMonth(name), yyyymm != 0);
        QCOMPARE(MonthFileName::parse(name, Qt::CaseSensitive).value_or(0), yyyymm);
        QCOMPARE(MonthFileName::parse(name, Qt::CaseInsensitive).value_or(0), anyCase);
        QCOMPARE(MonthFileName::isMonth(name, Qt::CaseInsensitive), anyCase != 0);
        // Only names with the exact ending make the round trip; 202112.MDB would come back as
        // 202112.mdb.
        if (yyyymm)
            QCOMPARE(MonthFileName::fileName(yyyymm), name);
    }

    // The month listing, the search's and marks' folder stamps and the backup's entry names
    // take the same files as months.
    void everyReaderOfNamesAgrees()
    {
        DiaryFixture diary;
        QVERIFY(QDir().mkpath(diary.dataFolder()));
        // Only the first and the sixth name are months. They stand in falling order, so the
        // ascending listing expected below is not just the order of creation.
        const QStringList names { "200211.mdb", "000011.mdb", "+20211.mdb", " 20211.mdb",
            "202113.mdb", "199912.mdb", "200211.mdb.jet" };
        for (const QString &name : names)
            TestFiles::write(QDir(diary.dataFolder()).filePath(name), "x");

        const QList<int> listed = diary.monthFiles.months();
        QCOMPARE(listed, (QList<int> { 199912, 200211 }));
        QList<int> stamped;
        for (const auto &[yyyymm, stamp] : MonthFileStamp::ofFolder(diary.dataFolder()))
            stamped.append(yyyymm);
        // The stamps are compared unsorted, so they too have to come in ascending order.
        QCOMPARE(stamped, listed);
        QList<int> inBackup;
        for (const QString &name : names) {
            const auto entry = BackupNames::classify(("nikki/" + name).toUtf8());
            if (entry && entry->kind == BackupNames::Entry::Kind::Month)
                inBackup.append(entry->yyyymm);
        }
        // Classifying goes through the names as they are listed above, giving 200211 before
        // 199912, so this list needs sorting before the comparison.
        std::sort(inBackup.begin(), inBackup.end());
        QCOMPARE(inBackup, listed);
        for (const int yyyymm : listed)
            QVERIFY(QFileInfo::exists(diary.monthFile(yyyymm / 100, yyyymm % 100)));
    }

    void firstStartMakesFolderFileTableAndIndex()
    {
        DiaryFixture diary;
        const QString dbfile = diary.monthFile(2002, 11);
        // Nothing exists yet, not even the data folder, so this one call has to make all that is
        // checked below.
        diary.monthFiles.dbcheck(dbfile);

        QCOMPARE(entriesOf(diary.path()), QStringList({ "nikki" }));
        QCOMPARE(entriesOf(diary.filePath("nikki")), QStringList({ "200211.mdb" }));
        Connection db(dbfile, SQLITE_OPEN_READONLY);
        using Texts = QList<QList<std::optional<QString>>>;
        // Only one index is listed, so the table has no UNIQUE or PRIMARY KEY constraint on its
        // text columns, for which SQLite would list an automatic index; NewIndex alone keeps the
        // days unique.
        QCOMPARE(db.query("SELECT type, name, tbl_name FROM sqlite_master ORDER BY type, name"),
            Texts({ { "index", "NewIndex", "nikki" }, { "table", "nikki", "nikki" } }));
        QCOMPARE(db.query("SELECT name, type FROM pragma_table_info('nikki') ORDER BY cid"),
            Texts({ { "ymd", "TEXT" }, { "bunsho", "TEXT" } }));
        // The word unique is an SQL keyword and has to be quoted as a column name. Values come
        // back as texts, so true is "1".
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
        DiaryFixture diary;
        const QString dbfile = diary.monthFile(2002, 11);
        // Both leftovers carry names that the making itself uses. SQLite takes a file with
        // -journal added as the journal of the database beside it, so the old one must not meet
        // the new database.
        diary.programFolder.write("nikki/200211.mdb.new", QByteArray());
        diary.programFolder.write("nikki/200211.mdb.new-journal", QByteArray("partial"));

        diary.entries.save(QDate(2002, 11, 8), "最初の日記");

        QCOMPARE(entriesOf(diary.filePath("nikki")), QStringList({ "200211.mdb" }));
        QCOMPARE(diary.entries.load(QDate(2002, 11, 8)).text, QStringLiteral("最初の日記"));
        QCOMPARE(userVersion(dbfile), 200211);
    }

    // Both fields take the empty text; the key takes no second row for a day.
    void newTableTakesEmptyTextsAndOneRowADay()
    {
        DiaryFixture diary;
        const QString dbfile = diary.monthFile(2002, 11);
        diary.monthFiles.dbcheck(dbfile);
        Connection db(dbfile);
        db.exec("INSERT INTO nikki (ymd, bunsho) VALUES ('', '')");
        db.exec("INSERT INTO nikki (ymd, bunsho) VALUES ('2002/11/08', 'a')");
        // The refusal comes from the unique index on ymd, and Connection reports it as
        // std::runtime_error.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
            db.exec("INSERT INTO nikki (ymd, bunsho) VALUES ('2002/11/08', 'b')"));
    }

    void compactionKeepsEveryRow()
    {
        DiaryFixture diary;
        const QString dbfile = diary.monthFile(2002, 11);
        writeMonthFile(dbfile, sampleRows(), 200211);
        {
            // Free pages that a compaction gives back.
            Connection db(dbfile);
            // 200,000 random bytes make 400,000 hex digits, close to 98 pages of 4096 bytes.
            // Deleting the row frees the pages inside the file but does not shorten it, so only a
            // compaction brings the size down.
            db.exec("INSERT INTO nikki VALUES ('2002/11/20', hex(randomblob(200000)))");
            db.exec("DELETE FROM nikki WHERE ymd = '2002/11/20'");
        }
        const qint64 before = QFileInfo(dbfile).size();
        // Which folder is current after a compaction is the window's business, not storage's.
        QTemporaryDir elsewhere;
        const ScopedCurrentFolder here(elsewhere.path());
        QVERIFY(here.entered());
        const QString current = QDir::currentPath();

        QCOMPARE(diary.monthFiles.dbcheck(dbfile), MonthFiles::Checked::Compacted);

        QCOMPARE(readRows(dbfile), sampleRows());
        QVERIFY2(QFileInfo(dbfile).size() < before, "the month file was not compacted");
        QCOMPARE(entriesOf(diary.path()), QStringList({ "nikki" }));
        QCOMPARE(entriesOf(diary.filePath("nikki")), QStringList({ "200211.mdb" }));
        QCOMPARE(QDir::currentPath(), current);
        // A month file made anew is no compaction.
        QCOMPARE(diary.monthFiles.dbcheck(diary.monthFile(2002, 12)), MonthFiles::Checked::Made);
        // The same call gives Compacted now, because the file made a moment ago exists.
        QCOMPARE(
            diary.monthFiles.dbcheck(diary.monthFile(2002, 12)), MonthFiles::Checked::Compacted);
    }

    void compactionRecordsTheMonthInOlderFiles()
    {
        DiaryFixture diary;
        const QString dbfile = diary.monthFile(2002, 12);
        // No month is recorded here, and the sample keys all lie in November while the file is
        // named for December. The check has to record 200212, so the name decides and not the
        // keys.
        writeMonthFile(dbfile, sampleRows(), 0);
        diary.monthFiles.dbcheck(dbfile);
        QCOMPARE(userVersion(dbfile), 200212);
        QCOMPARE(readRows(dbfile), sampleRows());
    }

    // What step 1 of a compaction deletes: every leftover work file that is not the only copy of
    // a month, in the data folder or where older versions made it.
    void staleWorkFileIsDeleted_data()
    {
        QTest::addColumn<bool>("earlierPlace"); // the work file in the program's folder
        QTest::addColumn<int>("copyOf"); // yyyymm of the month the work file is a copy of, 0 none
        QTest::addColumn<QByteArray>("bytes"); // when not a copy, the work file's bytes
        QTest::addColumn<bool>("journalBeside");
        for (const bool earlier : { false, true }) {
            const char *place = earlier ? "program folder: " : "data folder: ";
            // Months 200211 and 200210 have files of their own, so a copy of either is surplus
            // even though it can be read.
            QTest::addRow("%scopy of the month being compacted", place)
                << earlier << 200211 << QByteArray() << false;
            QTest::addRow("%scopy of another month whose file is intact", place)
                << earlier << 200210 << QByteArray() << false;
            // September has no month file, so only the journal beside the copy shows that it was
            // not finished. Without the journal this copy would have to be restored.
            QTest::addRow("%scopy still being written (journal beside)", place)
                << earlier << 200209 << QByteArray() << true;
            QTest::addRow("%snot a database", place) << earlier << 0 << notADatabase() << false;
            QTest::addRow("%spartial copy", place) << earlier << 0 << QByteArray() << false;
        }
    }
    void staleWorkFileIsDeleted()
    {
        QFETCH(bool, earlierPlace);
        QFETCH(int, copyOf);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, journalBeside);
        DiaryFixture diary;
        const QString dbfile = diary.monthFile(2002, 11);
        writeMonthFile(dbfile, sampleRows(), 200211);
        writeMonthFile(diary.monthFile(2002, 10), { { "2002/10/01", "October" } }, 200210);
        const QString work
            = earlierPlace ? diary.monthFiles.earlierWorkFile() : diary.monthFiles.workFile();
        if (copyOf > 0) {
            // The old row has a September key whatever month is recorded, so it would stand out if
            // it got into 200210.mdb or 200211.mdb.
            writeMonthFile(work, { { "2002/09/09", "old copy" } }, copyOf);
        } else if (bytes.isEmpty()) {
            // Full length, but the later pages never written.
            writeMonthFile(work, sampleRows(), 200208);
            const QByteArray whole = TestFiles::read(work);
            const qsizetype half = whole.size() / 2;
            // The length and the first half are right and the rest is zeros, so neither the size
            // nor the header gives the copy away. August has no file either; it is the unreadable
            // part that tells against restoring it.
            TestFiles::write(work, whole.left(half) + QByteArray(whole.size() - half, '\0'));
        } else {
            TestFiles::write(work, bytes);
        }
        if (journalBeside)
            TestFiles::write(work + "-journal", QByteArray(1024, '\x01'));

        diary.monthFiles.dbcheck(dbfile);

        QCOMPARE(readRows(dbfile), sampleRows());
        QCOMPARE(readRows(diary.monthFile(2002, 10)), QList<Row>({ { "2002/10/01", "October" } }));
        QCOMPARE(entriesOf(diary.path()), QStringList({ "nikki" }));
        // No 200208.mdb or 200209.mdb may appear: that would mean an unfinished copy was taken for
        // a month.
        QCOMPARE(entriesOf(diary.filePath("nikki")), QStringList({ "200210.mdb", "200211.mdb" }));
    }

    // A work file from before the month was recorded in it: its rows' keys name the month it is
    // restored to; when they name none or several, it is kept aside, never deleted.
    void unrecordedWorkFileIsRestoredByItsKeys_data()
    {
        QTest::addColumn<bool>("earlierPlace");
        QTest::addColumn<QList<Row>>("rows");
        QTest::addColumn<int>("restoredTo"); // 0: kept aside
        const QList<Row> september { { "2002/09/01", "九月一日" }, { "2002/09/30", "晦日" } };
        for (const bool earlier : { false, true }) {
            const char *place = earlier ? "program folder: " : "data folder: ";
            QTest::addRow("%srows of one month", place) << earlier << september << 200209;
            // One key from October is enough to leave the month open, so 0 is expected and nothing
            // is guessed.
            QTest::addRow("%srows of two months", place)
                << earlier << (september + QList<Row> { { "2002/10/01", "十月" } }) << 0;
            QTest::addRow("%sno rows", place) << earlier << QList<Row>() << 0;
            QTest::addRow("%skeys of another form", place)
                << earlier << QList<Row> { { "09/01/2002", "x" } } << 0;
        }
    }
    void unrecordedWorkFileIsRestoredByItsKeys()
    {
        QFETCH(bool, earlierPlace);
        QFETCH(QList<Row>, rows);
        QFETCH(int, restoredTo);
        DiaryFixture diary;
        QDir().mkpath(diary.dataFolder());
        const QString work
            = earlierPlace ? diary.monthFiles.earlierWorkFile() : diary.monthFiles.workFile();
        // Recorded month 0 means none, which leaves the keys as the only sign of the month.
        writeMonthFile(work, rows, 0);
        const QByteArray bytes = TestFiles::read(work);

        diary.entries.save(QDate(2002, 11, 5), QStringLiteral("the day switch"));

        QVERIFY(!QFileInfo::exists(work));
        if (restoredTo) {
            QCOMPARE(readRows(diary.monthFile(restoredTo / 100, restoredTo % 100)), rows);
            QCOMPARE(entriesOf(diary.dataFolder()), QStringList({ "200209.mdb", "200211.mdb" }));
        } else {
            const QString aside
                = QFileInfo(work).absoluteDir().filePath(QStringLiteral("ndb-month-unknown.mdb"));
            QCOMPARE(TestFiles::read(aside), bytes);
            // A second one does not take the first one's name.
            writeMonthFile(work, rows, 0);
            diary.entries.save(QDate(2002, 11, 6), QStringLiteral("the next switch"));
            QVERIFY(QFileInfo::exists(
                QFileInfo(work).absoluteDir().filePath(QStringLiteral("ndb-month-unknown-2.mdb"))));
            QCOMPARE(TestFiles::read(aside), bytes);
        }
        // Only the first row is compared, since the kept-aside cases have added 2002/11/06 by now.
        QCOMPARE(
            readRows(diary.monthFile(2002, 11)).first(), Row({ "2002/11/05", "the day switch" }));
    }

    // A compaction that stopped after the month file was deleted and before the copy was renamed
    // (as older versions did it) left the month's rows only in the work file.
    void interruptedCompactionIsRestored_data()
    {
        QTest::addColumn<bool>("earlierPlace"); // the copy in the program's folder
        QTest::addColumn<QDate>("savedDay");
        for (const bool earlier : { false, true }) {
            const char *place = earlier ? "program folder: " : "data folder: ";
            QTest::addRow("%snext save of the same month", place) << earlier << QDate(2002, 10, 15);
            QTest::addRow("%snext save of another month", place) << earlier << QDate(2002, 11, 5);
            QTest::addRow("%snext save of a month with no file yet", place)
                << earlier << QDate(2003, 1, 1);
        }
    }
    void interruptedCompactionIsRestored()
    {
        QFETCH(bool, earlierPlace);
        QFETCH(QDate, savedDay);
        DiaryFixture diary;
        diary.entries.save(QDate(2002, 10, 1), QStringLiteral("October's first"));
        diary.entries.save(QDate(2002, 10, 31), QStringLiteral("Halloween"));
        diary.entries.save(QDate(2002, 11, 4), QStringLiteral("November"));
        const QString work
            = earlierPlace ? diary.monthFiles.earlierWorkFile() : diary.monthFiles.workFile();
        {
            // VACUUM INTO writes a complete, compacted copy of the month into the work file, with
            // its user_version. The block ends the connection before the month file is removed,
            // which Windows would refuse while it is open.
            Connection month(diary.monthFile(2002, 10));
            month.query("VACUUM INTO ?1", { work });
        }
        QVERIFY(QFile::remove(diary.monthFile(2002, 10)));

        // For 2002/10/15 the order matters most: if the save made a new 200210.mdb before looking
        // at the work file, the month would no longer be missing and the copy holding October's
        // rows would pass for surplus.
        diary.entries.save(savedDay, QStringLiteral("saved after the crash"));

        QCOMPARE(diary.entries.load(QDate(2002, 10, 1)).text, QStringLiteral("October's first"));
        QCOMPARE(diary.entries.load(QDate(2002, 10, 31)).text, QStringLiteral("Halloween"));
        QCOMPARE(diary.entries.load(QDate(2002, 11, 4)).text, QStringLiteral("November"));
        QCOMPARE(diary.entries.load(savedDay).text, QStringLiteral("saved after the crash"));
        QVERIFY(!QFileInfo::exists(work));
        QVERIFY(diary.programFolder.exists("nikki/200210.mdb"));
    }

    void workFileOfAMonthIsRestoredAtCheckEvenWithoutCompaction()
    {
        // dbcheck of a month that has no file creates it; the orphaned copy is still put back.
        DiaryFixture diary;
        // The copy records its month as 200208 and no such month file exists, so it is the only
        // copy.
        writeMonthFile(diary.monthFiles.workFile(), { { "2002/08/08", "August" } }, 200208);
        QDir().mkpath(diary.dataFolder());
        diary.monthFiles.dbcheck(diary.monthFile(2002, 11));
        QCOMPARE(readRows(diary.monthFile(2002, 8)), QList<Row>({ { "2002/08/08", "August" } }));
        QCOMPARE(entriesOf(diary.filePath("nikki")), QStringList({ "200208.mdb", "200211.mdb" }));
        QVERIFY(!diary.programFolder.exists("ndb.mdb"));
        QVERIFY(!diary.programFolder.exists("nikki/ndb.mdb"));
    }

    // The data folder on another file system, mounted there or linked to it: the work copy lies
    // beside the month file, so saves and compactions work and leave nothing behind.
    void dataFolderOnAnotherFileSystem_data()
    {
        QTest::addColumn<bool>("linked"); // nikki is a link to the other file system
        QTest::newRow("mounted as nikki") << false;
        QTest::newRow("nikki a link to it") << true;
    }
    // A rename cannot cross from one file system to another, so a work copy made in the program's
    // folder could not be put in the month file's place.
    void dataFolderOnAnotherFileSystem()
    {
        QFETCH(bool, linked);
        DiaryFixture diary;
        QTemporaryDir elsewhere;
        const QString mountPoint = linked ? elsewhere.filePath("disk") : diary.filePath("nikki");
        // Declared after the two folders, so it is destroyed before them.
        TmpfsMount disk(mountPoint, 4 * 1024 * 1024);
        if (!disk.active())
            QSKIP(qPrintable(disk.skipReason()));
        if (linked)
            QVERIFY(TestFiles::symlink(mountPoint, diary.filePath("nikki")));

        diary.monthFiles.dbcheck(diary.monthFile(2002, 11)); // as every start does
        diary.entries.save(QDate(2002, 11, 5), QStringLiteral("別のディスクの日記"));
        diary.entries.save(QDate(2002, 11, 6), QStringLiteral("次の日"));
        diary.entries.save(QDate(2002, 11, 5), QStringLiteral("書き直した"));

        QCOMPARE(readRows(diary.monthFile(2002, 11)),
            QList<Row>({ { "2002/11/05", "書き直した" }, { "2002/11/06", "次の日" } }));
        QCOMPARE(entriesOf(mountPoint), QStringList({ "200211.mdb" }));
        QCOMPARE(entriesOf(diary.path()), QStringList({ "nikki" }));
        // The saves must go through the link and not put a real folder in its place.
        QCOMPARE(QFileInfo(diary.filePath("nikki")).isSymLink(), linked);
    }

    // A private month file stays private through every compaction, and so does one with other
    // rights; a new month file is readable by its owner only, and so are the copies on the way.
    void accessRightsAreKept_data()
    {
        QTest::addColumn<int>("mode"); // of the month file before the save; 0: no file yet
        QTest::addColumn<int>("expected");
        QTest::newRow("a new month file") << 0 << 0600;
        QTest::newRow("a private month file") << 0600 << 0600;
        QTest::newRow("shared with the group") << 0640 << 0640;
        QTest::newRow("readable by everyone, as older versions made it") << 0644 << 0644;
    }
    void accessRightsAreKept()
    {
        QFETCH(int, mode);
        QFETCH(int, expected);
        // Turns octal mode bits into Qt's flags, whose values are laid out differently and cannot
        // simply be cast. For example 0640 gives ReadOwner, WriteOwner and ReadGroup. Execute bits
        // are ignored.
        const auto permissions = [](int bits) {
            QFileDevice::Permissions p;
            if (bits & 0400)
                p |= QFileDevice::ReadOwner;
            if (bits & 0200)
                p |= QFileDevice::WriteOwner;
            if (bits & 0040)
                p |= QFileDevice::ReadGroup;
            if (bits & 0020)
                p |= QFileDevice::WriteGroup;
            if (bits & 0004)
                p |= QFileDevice::ReadOther;
            if (bits & 0002)
                p |= QFileDevice::WriteOther;
            return p;
        };
        DiaryFixture diary;
        const QString dbfile = diary.monthFile(2002, 11);
        if (mode) {
            writeMonthFile(dbfile, sampleRows(), 200211);
            QVERIFY(QFile::setPermissions(dbfile, permissions(mode)));
        }
        diary.entries.save(QDate(2002, 11, 5), QStringLiteral("内緒の話"));
        const QFileDevice::Permissions kept = modeAsShown(permissions(expected));
        QCOMPARE(modeOf(dbfile), kept);
        // The second save starts from the file as the first one left it, so rights lost on the way
        // would show here.
        diary.entries.save(QDate(2002, 11, 6), QStringLiteral("もう一日"));
        QCOMPARE(modeOf(dbfile), kept);
        // Days 5 and 6 are not among the sample days, so both saves add a row: 5 + 2 = 7, or 2 in
        // a new file.
        QCOMPARE(readRows(dbfile).size(), mode ? sampleRows().size() + 2 : 2);
    }

    void workCopyIsPrivateFromTheStart()
    {
        DiaryFixture diary;
        const QString dbfile = diary.monthFile(2002, 11);
        writeMonthFile(dbfile, sampleRows(), 200211);
        QVERIFY(QFile::setPermissions(dbfile, permissions0644()));
        // Still empty if the callback never runs, which makes the comparison fail instead of
        // passing unseen.
        std::optional<QFileDevice::Permissions> seen;
        // The callback is called while the work file exists and before it takes the month file's
        // place, so its rights can be looked at in between.
        diary.monthFiles.dbcheck(
            dbfile, [&](MonthDatabase &) { seen = modeOf(diary.monthFiles.workFile()); });
        // While the copy is being made it is the owner's alone; it takes the month file's rights
        // only once complete.
        QCOMPARE(seen, std::optional<QFileDevice::Permissions>(modeAsShown(OwnerOnly)));
        QCOMPARE(modeOf(dbfile), modeAsShown(permissions0644()));
    }

    // A month file that is a symbolic link: the link stays, its target gets the new text.
    void monthFileThatIsALinkIsWrittenThrough()
    {
        DiaryFixture diary;
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath("synced-200211.mdb");
        writeMonthFile(target, { { "2002/11/01", "前からの日記" } }, 200211);
        QDir().mkpath(diary.dataFolder());
        const QString dbfile = diary.monthFile(2002, 11);
        if (const QString why = TestFiles::noLinksHere(); !why.isEmpty())
            QSKIP(qPrintable(why));
        QVERIFY(TestFiles::symlink(target, dbfile));

        // Renaming a finished copy over the link would replace the link itself, and the synced
        // file would keep the old text. The checks below therefore look at both sides.
        diary.entries.save(QDate(2002, 11, 5), QStringLiteral("リンク越しの日記"));

        QVERIFY(QFileInfo(dbfile).isSymLink());
        QCOMPARE(QFileInfo(dbfile).symLinkTarget(), target);
        QCOMPARE(readRows(target),
            QList<Row>({ { "2002/11/01", "前からの日記" }, { "2002/11/05", "リンク越しの日記" } }));
        QCOMPARE(entriesOf(elsewhere.path()), QStringList({ "synced-200211.mdb" }));
        QCOMPARE(entriesOf(diary.dataFolder()), QStringList({ "200211.mdb" }));
    }

    void monthFileThatIsNoDatabaseIsLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("number");
        QTest::newRow("a text file") << notADatabase() << SQLITE_NOTADB;
        // The length of 20 is given because the data starts with a zero byte, at which a plain C
        // string would end: 4 bytes, 15 letters and blanks, and a closing zero.
        QTest::newRow("a Jet file's first bytes")
            << QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20).repeated(100) << SQLITE_NOTADB;
    }
    void monthFileThatIsNoDatabaseIsLeftAlone()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, number);
        DiaryFixture diary;
        diary.programFolder.write("nikki/200211.mdb", bytes);
        try {
            // The check must not take a file it cannot read for an empty or broken month and make
            // a new one in its place.
            diary.monthFiles.dbcheck(diary.monthFile(2002, 11));
            QFAIL("a compaction of a file that is no database succeeded");
        } catch (const LarkError &error) {
            QCOMPARE(error.number(), number);
            QCOMPARE(error.description(),
                QStringLiteral("file is not a database: ")
                    + QDir::toNativeSeparators(diary.monthFile(2002, 11)));
        }
        QCOMPARE(diary.programFolder.read("nikki/200211.mdb"), bytes);
        QCOMPARE(entriesOf(diary.filePath("nikki")), QStringList({ "200211.mdb" }));
        QCOMPARE(entriesOf(diary.path()), QStringList({ "nikki" }));
    }

    void failedCopyLeavesTheMonthFileAsItWas()
    {
        DiaryFixture diary;
        const QString dbfile = diary.monthFile(2002, 11);
        writeMonthFile(dbfile, sampleRows(), 200211);
        // With page 1 whole the file still opens as a database; the damage is met only further in,
        // which is why the code is SQLITE_CORRUPT and not SQLITE_NOTADB.
        const QByteArray broken = corrupted(TestFiles::read(dbfile));
        diary.programFolder.write("nikki/200211.mdb", broken);

        try {
            diary.monthFiles.dbcheck(dbfile);
            QFAIL("compacting a damaged file succeeded");
        } catch (const LarkError &error) {
            QCOMPARE(error.number(), SQLITE_CORRUPT);
        }
        QCOMPARE(TestFiles::read(dbfile), broken);
        QCOMPARE(entriesOf(diary.path()), QStringList({ "nikki" }));
        QCOMPARE(entriesOf(diary.filePath("nikki")), QStringList({ "200211.mdb" }));
    }

    void somethingNamedNikkiThatIsNoFolderFailsTheCheck()
    {
        DiaryFixture diary;
        // A plain file has the folder's name, so the folder cannot be made. The check has to throw
        // and leave the file alone, even though it blocks every month.
        diary.programFolder.write("nikki", "a file in the folder's place");
        QVERIFY_THROWS_EXCEPTION(LarkError, diary.monthFiles.dbcheck(diary.monthFile(2002, 11)));
        QCOMPARE(diary.programFolder.read("nikki"), QByteArray("a file in the folder's place"));
    }
};

// No GUI is needed, so a QCoreApplication is enough. The moc output is included below because the
// Q_OBJECT class lives in this source file.
QTEST_GUILESS_MAIN(tst_MonthFiles)
#include "tst_monthfiles.moc"
