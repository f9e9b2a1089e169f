#include "backup/BackupContents.h"
#include "backup/BackupError.h"
#include "backup/BackupWriter.h"
#include "backup/MonthRestore.h"
#include "backup/ZipTools.h"
#include "storage/DateKey.h"
#include "storage/MonthFileTools.h"
#include "storage/VersionFile.h"
#include "storage/VersionTexts.h"
#include "support/DiaryFixture.h"
#include "support/TestFiles.h"
#include "support/TmpfsMount.h"
#include "util/LarkError.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

using namespace MonthFileTools;

namespace {

const QDateTime BackupMade(QDate(2002, 11, 5), QTime(9, 3, 7));
const QDateTime RestoredAt(QDate(2002, 11, 20), QTime(18, 0, 0));

QString key(int day)
{
    return dateKey(QDate(2002, 11, day));
}

// Every file below folder with its bytes: what a refused restore must leave alone.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, TestFiles::read(path));
    }
    return files;
}

QByteArray monthBytes(const QList<Row> &rows)
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath("200211.mdb");
    writeMonthFile(path, rows, 200211);
    return TestFiles::read(path);
}

// The month file's versions of a day, newest first.
QStringList versionTexts(const QString &path, const QString &ymd)
{
    Connection db(path, SQLITE_OPEN_READONLY);
    if (db.query("SELECT 1 FROM sqlite_master WHERE name = 'versions'").isEmpty())
        return {};
    QStringList texts;
    for (const auto &row : db.query(
             "SELECT bunsho FROM versions WHERE ymd = ?1 ORDER BY saved DESC, rowid DESC", { ymd }))
        texts.append(row.value(0).value_or(QString()));
    return texts;
}

} // namespace

class tst_Restore : public QObject {
    Q_OBJECT

private:
    // A backup of November with days 1 and 2, made at BackupMade; then the diary moves on.
    QString makeBackup(DiaryFixture &diary, const QString &into)
    {
        diary.clock.pin(BackupMade.addDays(-3));
        diary.write(QDate(2002, 11, 1), QStringLiteral("一日 古い"));
        diary.write(QDate(2002, 11, 2), QStringLiteral("二日 バックアップ時"));
        diary.write(QDate(2002, 10, 9), QStringLiteral("十月"));
        return BackupWriter(diary.monthFiles).write(into, BackupMade).path;
    }

private Q_SLOTS:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    // Bad backups are refused as a whole with the file's name and the reason; nothing in the
    // program folder (or outside it) is written.
    void badBackupIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not a zip") << "text"
                                   << "zipファイルではありません。";
        QTest::newRow("truncated") << "truncated"
                                   << "";
        QTest::newRow("month entry that is not a database")
            << "notdb"
            << "日記の月ファイルではありません: nikki/200211.mdb";
        QTest::newRow("index that disagrees with its table")
            << "badindex"
            << "日記の月ファイルではありません: nikki/200211.mdb";
        QTest::newRow("two entries of one name") << "twice"
                                                 << "同じ名前のファイルが二つ入っています。";
        QTest::newRow("dot-dot name") << "dotdot"
                                      << "入るはずのない名前があります: nikki/../../evil.mdb";
        QTest::newRow("absolute name") << "absolute"
                                       << "入るはずのない名前があります: /tmp/evil.mdb";
        QTest::newRow("backslash name") << "backslash"
                                        << "入るはずのない名前があります: nikki\\200211.mdb";
        QTest::newRow("other folder") << "other"
                                      << "入るはずのない名前があります: docs/a.txt";
        QTest::newRow("template in a subfolder")
            << "deeptemplate"
            << "入るはずのない名前があります: temprate/a/../../x.tpr";
        QTest::newRow("no month files") << "nomonths"
                                        << "日記の月ファイルが入っていません。";
        QTest::newRow("missing") << "missing"
                                 << "ファイルがありません。";
        QTest::newRow("empty file") << "empty"
                                    << "";
    }

    void badBackupIsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        DiaryFixture diary;
        QTemporaryDir outside;
        const QString good = makeBackup(diary, outside.path());
        const QString path = outside.filePath("bad.zip");
        const QByteArray month = monthBytes({ { key(1), QStringLiteral("x") } });
        if (kind == "text")
            TestFiles::write(path, "これはzipではありません\r\n");
        if (kind == "truncated") {
            const QByteArray whole = TestFiles::read(good);
            TestFiles::write(path, whole.left(whole.size() / 2));
        }
        if (kind == "notdb")
            ZipTools::writeZip(path, { { "nikki/200211.mdb", notADatabase() } });
        if (kind == "badindex") {
            QTemporaryDir scratch;
            const QString file = scratch.filePath("200211.mdb");
            writeMonthFile(
                file, { { key(1), QStringLiteral("一日") }, { key(2), "二日" } }, 200211);
            {
                // The index's definition changed under its entries: they no longer match it.
                Connection db(file);
                db.exec("CREATE INDEX bytext ON nikki(ymd); PRAGMA writable_schema = ON; "
                        "UPDATE sqlite_master SET sql = 'CREATE INDEX bytext ON nikki(bunsho)' "
                        "WHERE name = 'bytext'");
            }
            ZipTools::writeZip(path, { { "nikki/200211.mdb", TestFiles::read(file) } });
        }
        if (kind == "twice") {
            // Two names of one length, the second then spelled as the first wherever the file
            // holds it (local header and central directory); the data stay as they were.
            ZipTools::writeZip(
                path, { { "nikki/200211.mdb", month }, { "nikki/200212.mdb", month } });
            QByteArray bytes = TestFiles::read(path);
            bytes.replace("nikki/200212.mdb", "nikki/200211.mdb");
            TestFiles::write(path, bytes);
        }
        if (kind == "dotdot")
            ZipTools::writeZip(
                path, { { "nikki/200211.mdb", month }, { "nikki/../../evil.mdb", month } });
        if (kind == "absolute")
            ZipTools::writeZip(path, { { "nikki/200211.mdb", month }, { "/tmp/evil.mdb", month } });
        if (kind == "backslash")
            ZipTools::writeZip(path, { { "nikki\\200211.mdb", month } });
        if (kind == "other")
            ZipTools::writeZip(path, { { "nikki/200211.mdb", month }, { "docs/a.txt", "a" } });
        if (kind == "deeptemplate")
            ZipTools::writeZip(
                path, { { "nikki/200211.mdb", month }, { "temprate/a/../../x.tpr", "a" } });
        if (kind == "nomonths")
            ZipTools::writeZip(path, { { "larkpage.ini", "[poruka]\r\n" } });
        if (kind == "empty")
            TestFiles::write(path, "");
        const QMap<QString, QByteArray> programBefore = snapshot(diary.path());
        const QMap<QString, QByteArray> outsideBefore = snapshot(outside.path());

        QString shown;
        try {
            BackupContents::open(path, diary.monthFiles);
        } catch (const BackupError &error) {
            shown = error.message();
        }
        QVERIFY2(shown.startsWith(QStringLiteral("このバックアップからは復元できません。\n")
                     + QDir::toNativeSeparators(path) + "\n"),
            qPrintable(shown));
        QVERIFY2(shown.size() > path.size() + 25, qPrintable(shown)); // a reason follows
        QVERIFY2(shown.contains(reason), qPrintable(shown));
        QCOMPARE(snapshot(diary.path()), programBefore);
        QCOMPARE(snapshot(outside.path()), outsideBefore);
        QVERIFY(!QFileInfo::exists("/tmp/evil.mdb") || kind != "absolute");
    }

    // Each month of a backup beside the current one: missing, damaged, older, newer or same.
    void monthStatesBesideTheCurrentOnes()
    {
        DiaryFixture diary { DiaryFixture::SystemClock {} };
        QTemporaryDir outside;
        for (const int month : { 7, 8, 9, 10, 11 })
            diary.write(QDate(2002, month, 3), QStringLiteral("三日"));
        diary.write(QDate(2002, 11, 4), QStringLiteral("四日"));
        // The backup of September is older than the month now, November's newer.
        const QDateTime past = QDateTime::currentDateTime().addDays(-2);
        QFile(diary.monthFile(2002, 11)).open(QIODevice::ReadWrite);
        const QString path = BackupWriter(diary.monthFiles).write(outside.path(), BackupMade).path;

        QFile::remove(diary.monthFile(2002, 7));
        TestFiles::write(diary.monthFile(2002, 8), notADatabase());
        diary.write(QDate(2002, 9, 3), QStringLiteral("三日 その後"));
        diary.write(QDate(2002, 11, 4), QString());
        {
            QFile november(diary.monthFile(2002, 11));
            QVERIFY(november.open(QIODevice::ReadWrite));
            QVERIFY(november.setFileTime(past, QFileDevice::FileModificationTime));
        }

        const BackupContents contents = BackupContents::open(path, diary.monthFiles);
        QList<QPair<int, BackupContents::State>> states;
        for (const BackupContents::Month &month : contents.months())
            states.append({ month.yyyymm, month.state });
        using S = BackupContents::State;
        QCOMPARE(states,
            (QList<QPair<int, S>> { { 200207, S::Missing }, { 200208, S::Damaged },
                { 200209, S::Older }, { 200210, S::Same }, { 200211, S::Newer } }));
        QCOMPARE(contents.months().last().entries, 2);
        QCOMPARE(contents.months().last().currentEntries, 1);
        QCOMPARE(contents.months().first().currentEntries, 0);
    }

    // A backup's month carrying more than its rows (a trigger that deletes the other days, one
    // that stops every version, one that refuses every save, a view, another table and index)
    // comes back as rows only, into a month of our own layout; saves after the restore keep
    // their texts and versions, merged or not.
    void restoredMonthTakesOnlyTheRows_data()
    {
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<bool>("merge");
        const QList<QPair<const char *, QByteArray>> extras {
            { "trigger deleting other days",
                "CREATE TRIGGER wipe AFTER UPDATE ON nikki BEGIN "
                "DELETE FROM nikki WHERE ymd <> new.ymd; END" },
            { "trigger on versions",
                "CREATE TRIGGER forget AFTER INSERT ON versions BEGIN DELETE FROM versions; END" },
            { "RAISE trigger",
                "CREATE TRIGGER refuse BEFORE UPDATE ON nikki BEGIN SELECT RAISE(ABORT, 'no'); "
                "END; CREATE TRIGGER refuse2 BEFORE INSERT ON nikki BEGIN "
                "SELECT RAISE(ABORT, 'no'); END" },
            { "view, table and index",
                "CREATE VIEW everything AS SELECT * FROM nikki; CREATE TABLE other (a); "
                "INSERT INTO other VALUES ('x'); CREATE INDEX bytext ON nikki(bunsho); "
                "PRAGMA user_version = 7" },
        };
        for (const auto &[name, sql] : extras) {
            for (const bool merge : { false, true })
                QTest::addRow("%s%s", name, merge ? ", merged" : "") << sql << merge;
        }
    }

    void restoredMonthTakesOnlyTheRows()
    {
        QFETCH(QByteArray, extra);
        QFETCH(bool, merge);
        DiaryFixture diary(RestoredAt.addDays(-1));
        QTemporaryDir outside;
        diary.write(QDate(2002, 11, 3), QStringLiteral("三日 今"));

        const QString made = outside.filePath("200211.mdb");
        writeMonthFile(made,
            { { key(1), QStringLiteral("一日 バックアップ") },
                { key(2), QStringLiteral("二日 バックアップ") } },
            200211);
        {
            Connection db(made);
            db.exec("CREATE TABLE versions (ymd TEXT NOT NULL, saved TEXT NOT NULL, bunsho TEXT "
                    "NOT NULL, deleted INTEGER NOT NULL DEFAULT 0)");
            db.query(
                "INSERT INTO versions VALUES (?1, '2002-11-01T08:00:00.000', '一日 前の版', 0)",
                { key(1) });
            db.exec(extra.constData());
        }
        const QString path = outside.filePath("poisoned.zip");
        ZipTools::writeZip(path, { { "nikki/200211.mdb", TestFiles::read(made) } });

        const BackupContents contents = BackupContents::open(path, diary.monthFiles);
        MonthRestore::restore(diary.monthFiles, 200211, contents.copy(200211),
            contents.months().last().modified, merge, RestoredAt);

        const QString month = diary.monthFile(2002, 11);
        QStringList layout;
        {
            Connection db(month, SQLITE_OPEN_READONLY);
            for (const auto &row : db.query("SELECT type, name FROM sqlite_master ORDER BY name"))
                layout.append(
                    row.value(0).value_or(QString()) + ' ' + row.value(1).value_or(QString()));
        }
        QCOMPARE(layout, (QStringList { "index NewIndex", "table nikki", "table versions" }));
        QCOMPARE(userVersion(month), 200211);
        QList<Row> expected { { key(1), QStringLiteral("一日 バックアップ") },
            { key(2), QStringLiteral("二日 バックアップ") } };
        if (merge)
            expected.append({ key(3), QStringLiteral("三日 今") });
        QCOMPARE(readRows(month), expected);

        diary.clock.pin(RestoredAt.addSecs(60));
        diary.write(QDate(2002, 11, 1), QStringLiteral("一日 復元の後"));
        diary.write(QDate(2002, 11, 4), QStringLiteral("四日 復元の後"));
        expected[0].bunsho = QStringLiteral("一日 復元の後");
        expected.append({ key(4), QStringLiteral("四日 復元の後") });
        QCOMPARE(readRows(month), expected);
        QCOMPARE(versionTexts(diary.entries.versions(QDate(2002, 11, 1))),
            (QStringList { "一日 バックアップ", "一日 前の版" }));
    }

    // A backup whose months need more room than the disk has left is refused before anything
    // is copied, saying so; a restore that runs out of room on the way says which month file
    // it could not write and leaves no work file behind. The month stays as it was either way.
    void restoreOnAFullDisk_data()
    {
        QTest::addColumn<bool>("fullBeforeOpening");
        QTest::newRow("too little room for the backup") << true;
        QTest::newRow("disk full during the restore") << false;
    }

    void restoreOnAFullDisk()
    {
        QFETCH(bool, fullBeforeOpening);
        DiaryFixture diary;
        TmpfsMount disk(diary.dataFolder(), fullBeforeOpening ? 512 * 1024 : 8 * 1024 * 1024);
        if (!disk.active())
            QSKIP(qPrintable(disk.skipReason()));
        diary.write(QDate(2002, 11, 1), QStringLiteral("今の一日"));
        const QList<Row> before = readRows(diary.monthFile(2002, 11));
        QTemporaryDir outside;
        QList<Row> rows;
        for (int day = 1; day <= 20; ++day)
            rows.append({ key(day), QString(20000, QChar(u'あ' + day)) });
        const QString path = outside.filePath("big.zip");
        ZipTools::writeZip(path, { { "nikki/200211.mdb", monthBytes(rows) } });

        QString shown;
        if (fullBeforeOpening) {
            try {
                BackupContents::open(path, diary.monthFiles);
            } catch (const BackupError &error) {
                shown = error.message();
            }
            QVERIFY2(shown.startsWith(QStringLiteral("このバックアップからは復元できません。\n")
                         + QDir::toNativeSeparators(path)
                         + QStringLiteral("\nディスクの空きが足りません。復元には約")),
                qPrintable(shown));
            QVERIFY2(shown.endsWith(diary.dataFolder()), qPrintable(shown));
        } else {
            const BackupContents contents = BackupContents::open(path, diary.monthFiles);
            disk.fill();
            try {
                MonthRestore::restore(diary.monthFiles, 200211, contents.copy(200211),
                    contents.months().last().modified, false, RestoredAt);
            } catch (const LarkError &error) {
                shown = error.description();
            }
            QVERIFY2(shown.startsWith(diary.monthFile(2002, 11) + "\n"), qPrintable(shown));
        }
        QCOMPARE(readRows(diary.monthFile(2002, 11)), before);
        QCOMPARE(QDir(diary.dataFolder())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList { "200211.mdb", "filler" }.mid(0, fullBeforeOpening ? 1 : 2)));
    }

    // Work files a killed restore left (beside the month files, or beside the file a month
    // file links to) are removed; the months and the files kept aside stay.
    void leftoversOfAKilledRestoreAreRemoved()
    {
        DiaryFixture diary;
        QTemporaryDir outside;
        diary.write(QDate(2002, 11, 1), QStringLiteral("一日"));
        diary.write(QDate(2002, 10, 1), QStringLiteral("十月"));
        const QString elsewhere = outside.filePath("200210.mdb");
        // Where the system has no links a program sees, October stays where it is.
        const bool linked = TestFiles::noLinksHere().isEmpty();
        if (linked) {
            QVERIFY(QFile::rename(diary.monthFile(2002, 10), elsewhere));
            QVERIFY(TestFiles::symlink(elsewhere, diary.monthFile(2002, 10)));
        }
        const QString month = diary.monthFile(2002, 11);
        for (const QString &left : { month + ".restore", month + ".restore-journal" })
            TestFiles::write(left, "half");
        if (linked)
            TestFiles::write(elsewhere + ".restore", "half");
        TestFiles::write(month + ".20021120-180000", "kept aside");
        TestFiles::write(diary.dataFolder() + "/notes.restore", "not ours");
        // The copies of a backup's months a restore killed with its dialog open left.
        diary.programFolder.write(".restore-Ab12Cd/200211.mdb", "copy");
        diary.programFolder.write(".restore-notes/keep.txt", "not ours");

        MonthRestore::removeLeftovers(diary.monthFiles);
        QVERIFY(!QFileInfo::exists(diary.filePath(".restore-Ab12Cd")));
        QVERIFY(QFileInfo::exists(diary.filePath(".restore-notes/keep.txt")));
        QCOMPARE(entriesOf(diary.dataFolder()),
            (QStringList {
                "200210.mdb", "200211.mdb", "200211.mdb.20021120-180000", "notes.restore" }));
        if (linked)
            QCOMPARE(entriesOf(outside.path()), QStringList { "200210.mdb" });
        QCOMPARE(diary.entries.load(QDate(2002, 11, 1)).text, QStringLiteral("一日"));
        QCOMPARE(diary.entries.load(QDate(2002, 10, 1)).text, QStringLiteral("十月"));
    }

    // Merging into a day the user emptied: the emptying is a text like any other. The backup's
    // text the user emptied stays emptied (it is the deleted day's version already); a text
    // the backup got after the emptying comes back.
    void mergeKeepsANewerEmptying()
    {
        DiaryFixture diary;
        QTemporaryDir outside;
        const QString path = outside.filePath("later.zip");
        // Written now: later than anything the pinned clock saves below.
        ZipTools::writeZip(path,
            { { "nikki/200211.mdb",
                monthBytes({ { key(1), QStringLiteral("一日 バックアップ") },
                    { key(2), QStringLiteral("二日 バックアップ") } }) } });
        diary.clock.pin(BackupMade);
        diary.write(QDate(2002, 11, 1), QStringLiteral("一日 バックアップ"));
        diary.write(QDate(2002, 11, 2), QStringLiteral("二日 古い"));
        diary.clock.pin(BackupMade.addSecs(60));
        diary.write(QDate(2002, 11, 1), QString());
        diary.write(QDate(2002, 11, 2), QString());

        const BackupContents contents = BackupContents::open(path, diary.monthFiles);
        const MonthRestore::Outcome outcome = MonthRestore::restore(diary.monthFiles, 200211,
            contents.copy(200211), contents.months().last().modified, true, RestoredAt);
        QCOMPARE(diary.entries.load(QDate(2002, 11, 1)).text, QString());
        QCOMPARE(diary.entries.load(QDate(2002, 11, 2)).text, QStringLiteral("二日 バックアップ"));
        const QList<DayVersion> first = diary.entries.versions(QDate(2002, 11, 1));
        QCOMPARE(versionTexts(first), QStringList { "一日 バックアップ" });
        QVERIFY(first[0].deletedDay);
        QCOMPARE(first[0].saved, BackupMade.addSecs(60));
        QCOMPARE(
            versionTexts(diary.entries.versions(QDate(2002, 11, 2))), QStringList { "二日 古い" });
        QCOMPARE(outcome.added, 1);
        QCOMPARE(outcome.kept, 1);
    }

    // The backup's months are read through copies of their own, which go with the contents.
    void copiesGoWithTheContents()
    {
        DiaryFixture diary;
        QTemporaryDir outside;
        const QString path = makeBackup(diary, outside.path());
        QString copy;
        {
            const BackupContents contents = BackupContents::open(path, diary.monthFiles);
            copy = contents.copy(200211);
            QCOMPARE(readRows(copy), readRows(diary.monthFile(2002, 11)));
            QVERIFY(TestFiles::isOwnerOnly(copy));
        }
        QVERIFY(!QFileInfo::exists(copy));
        QVERIFY(!QFileInfo::exists(QFileInfo(copy).absolutePath()));
    }

    // A missing month comes back as it was in the backup; nothing is kept aside.
    void restoreOfMissingMonth()
    {
        DiaryFixture diary;
        QTemporaryDir outside;
        const QString path = makeBackup(diary, outside.path());
        const QList<Row> backedUp = readRows(diary.monthFile(2002, 11));
        QFile::remove(diary.monthFile(2002, 11));

        const BackupContents contents = BackupContents::open(path, diary.monthFiles);
        const MonthRestore::Outcome outcome = MonthRestore::restore(diary.monthFiles, 200211,
            contents.copy(200211), contents.months().last().modified, false, RestoredAt);
        QCOMPARE(outcome.keptAside, QString());
        QCOMPARE(readRows(diary.monthFile(2002, 11)), backedUp);
        QCOMPARE(userVersion(diary.monthFile(2002, 11)), 200211);
        QCOMPARE(entriesOf(diary.dataFolder()), (QStringList { "200210.mdb", "200211.mdb" }));
        QVERIFY(TestFiles::isOwnerOnly(diary.monthFile(2002, 11)));
    }

    // A damaged month is replaced by the backup's; its bytes are kept aside under a name with
    // the time, exactly as they were.
    void restoreOfDamagedMonthKeepsItAside()
    {
        DiaryFixture diary;
        QTemporaryDir outside;
        const QString path = makeBackup(diary, outside.path());
        const QList<Row> backedUp = readRows(diary.monthFile(2002, 11));
        TestFiles::write(diary.monthFile(2002, 11), notADatabase());

        const BackupContents contents = BackupContents::open(path, diary.monthFiles);
        QCOMPARE(contents.months().last().state, BackupContents::State::Damaged);
        // Merging with a damaged month is nothing but the backup's month.
        const MonthRestore::Outcome outcome = MonthRestore::restore(diary.monthFiles, 200211,
            contents.copy(200211), contents.months().last().modified, true, RestoredAt);
        QCOMPARE(outcome.keptAside, diary.monthFile(2002, 11) + ".20021120-180000");
        QCOMPARE(TestFiles::read(outcome.keptAside), notADatabase());
        QCOMPARE(readRows(diary.monthFile(2002, 11)), backedUp);
        diary.write(QDate(2002, 11, 9), QStringLiteral("復元の後"));
        QCOMPARE(diary.entries.load(QDate(2002, 11, 9)).text, QStringLiteral("復元の後"));
    }

    // A month file that is a link to a file elsewhere is restored through the link.
    void restoreThroughALinkKeepsTheLink()
    {
        DiaryFixture diary;
        QTemporaryDir outside;
        const QString path = makeBackup(diary, outside.path());
        const QList<Row> backedUp = readRows(diary.monthFile(2002, 11));
        const QString elsewhere = outside.filePath("200211-real.mdb");
        QVERIFY(QFile::rename(diary.monthFile(2002, 11), elsewhere));
        if (const QString why = TestFiles::noLinksHere(); !why.isEmpty())
            QSKIP(qPrintable(why));
        QVERIFY(TestFiles::symlink(elsewhere, diary.monthFile(2002, 11)));
        diary.write(QDate(2002, 11, 3), QStringLiteral("後から"), BackupMade.addSecs(60));

        const BackupContents contents = BackupContents::open(path, diary.monthFiles);
        MonthRestore::restore(diary.monthFiles, 200211, contents.copy(200211),
            contents.months().last().modified, false, RestoredAt);
        QVERIFY(QFileInfo(diary.monthFile(2002, 11)).isSymLink());
        QCOMPARE(readRows(elsewhere), backedUp);
    }

    // A changed month without merging: the backup's month, the current one kept aside whole.
    void restoreOfChangedMonthReplacesIt()
    {
        DiaryFixture diary;
        QTemporaryDir outside;
        const QString path = makeBackup(diary, outside.path());
        const QList<Row> backedUp = readRows(diary.monthFile(2002, 11));
        diary.write(QDate(2002, 11, 3), QStringLiteral("後から書いた"), BackupMade.addSecs(60));
        const QList<Row> changed = readRows(diary.monthFile(2002, 11));

        const BackupContents contents = BackupContents::open(path, diary.monthFiles);
        const MonthRestore::Outcome outcome = MonthRestore::restore(diary.monthFiles, 200211,
            contents.copy(200211), contents.months().last().modified, false, RestoredAt);
        QCOMPARE(readRows(diary.monthFile(2002, 11)), backedUp);
        QCOMPARE(readRows(outcome.keptAside), changed);
        // A second restore in the same second keeps the first one's aside file.
        const MonthRestore::Outcome again = MonthRestore::restore(diary.monthFiles, 200211,
            contents.copy(200211), contents.months().last().modified, false, RestoredAt);
        QVERIFY(again.keptAside != outcome.keptAside);
        QCOMPARE(readRows(outcome.keptAside), changed);
        QVERIFY(!QFileInfo::exists(diary.monthFile(2002, 11) + ".restore"));
    }

    // Restoring without merging loses no version: those of the current month, moved out of its
    // file or not, stay, and each text the restore replaces or removes becomes one.
    void restoreWithoutMergingKeepsEveryVersion()
    {
        DiaryFixture diary;
        QTemporaryDir outside;
        const QString path = makeBackup(diary, outside.path());
        QStringList earlier { QStringLiteral("二日 バックアップ時") };
        for (int i = 0; i <= VersionFile::MoveOutAt; ++i) {
            const QString text = QStringLiteral("二日 その後%1").arg(i);
            diary.write(QDate(2002, 11, 2), text, BackupMade.addSecs(60 * (i + 1)));
            earlier.prepend(text);
        }
        diary.write(QDate(2002, 11, 3), QStringLiteral("三日 今だけ"));
        const QString current = earlier.takeFirst();
        QVERIFY(QFileInfo::exists(VersionFile::of(diary.monthFile(2002, 11))));

        const BackupContents contents = BackupContents::open(path, diary.monthFiles);
        MonthRestore::restore(diary.monthFiles, 200211, contents.copy(200211),
            contents.months().last().modified, false, RestoredAt);

        QCOMPARE(
            diary.entries.load(QDate(2002, 11, 2)).text, QStringLiteral("二日 バックアップ時"));
        QList<DayVersion> versions = diary.entries.versions(QDate(2002, 11, 2));
        QCOMPARE(versions.value(0).text, current);
        QCOMPARE(versions.value(0).saved, RestoredAt);
        QCOMPARE(versionTexts(versions.mid(1)), earlier);
        // The day only the current month had is gone from the month, kept as a deleted day's
        // text.
        QCOMPARE(diary.entries.load(QDate(2002, 11, 3)).text, QString());
        versions = diary.entries.versions(QDate(2002, 11, 3));
        QCOMPARE(versions.size(), 1);
        QCOMPARE(versions[0].text, QStringLiteral("三日 今だけ"));
        QVERIFY(versions[0].deletedDay);

        // A versions file that is not a database keeps no month from coming back, merged or
        // not.
        TestFiles::write(VersionFile::of(diary.monthFile(2002, 11)), notADatabase());
        for (const bool merge : { false, true }) {
            MonthRestore::restore(diary.monthFiles, 200211, contents.copy(200211),
                contents.months().last().modified, merge, RestoredAt.addSecs(merge ? 2 : 1));
            QCOMPARE(
                diary.entries.load(QDate(2002, 11, 2)).text, QStringLiteral("二日 バックアップ時"));
        }
    }

    // Merging day by day: days only in one of the two stay; of a day in both, the newer text
    // wins and the other becomes a version. A text the other side replaced is the older one;
    // otherwise the later save wins.
    void mergeKeepsTheNewerOfEachDay()
    {
        DiaryFixture diary;
        QTemporaryDir outside;
        const auto save = [&](int day, const char *text) {
            diary.write(QDate(2002, 11, day), QString::fromUtf8(text));
        };
        diary.clock.pin(QDateTime(QDate(2002, 11, 1), QTime(8, 0)));
        save(1, "一日 最初");
        save(2, "二日 最初");
        save(7, "七日 元");
        save(8, "八日 元");
        diary.clock.pin(QDateTime(QDate(2002, 11, 4), QTime(8, 0)));
        save(2, "二日 新しい");
        save(5, "五日 バックアップだけ");
        save(7, "七日 バックアップ");
        save(8, "八日 バックアップ");
        const QString path = BackupWriter(diary.monthFiles).write(outside.path(), BackupMade).path;

        // The month now: another history of the same days.
        writeMonthFile(diary.monthFile(2002, 11),
            { { key(1), QStringLiteral("一日 最初") }, { key(2), QStringLiteral("二日 最初") },
                { key(7), QStringLiteral("七日 ずっと前") },
                { key(8), QStringLiteral("八日 今") } },
            200211);
        diary.clock.pin(QDateTime(QDate(2002, 11, 10), QTime(8, 0)));
        save(1, "一日 その後");
        save(6, "六日 今だけ");
        save(7, "七日 今");
        {
            Connection db(diary.monthFile(2002, 11));
            db.query("INSERT INTO versions (ymd, saved, bunsho, deleted) VALUES (?1, "
                     "'2002-11-02T08:00:00.000', '八日 もっと前', 0)",
                { key(8) });
        }

        const BackupContents contents = BackupContents::open(path, diary.monthFiles);
        const MonthRestore::Outcome outcome = MonthRestore::restore(diary.monthFiles, 200211,
            contents.copy(200211), contents.months().last().modified, true, RestoredAt);

        const QString month = diary.monthFile(2002, 11);
        QCOMPARE(readRows(month),
            (QList<Row> { { key(1), QStringLiteral("一日 その後") },
                { key(2), QStringLiteral("二日 新しい") },
                { key(5), QStringLiteral("五日 バックアップだけ") },
                { key(6), QStringLiteral("六日 今だけ") }, { key(7), QStringLiteral("七日 今") },
                { key(8), QStringLiteral("八日 バックアップ") } }));
        QCOMPARE(versionTexts(month, key(1)), QStringList { "一日 最初" });
        QCOMPARE(versionTexts(month, key(2)), QStringList { "二日 最初" });
        QCOMPARE(versionTexts(month, key(7)),
            (QStringList { "七日 バックアップ", "七日 ずっと前", "七日 元" }));
        QCOMPARE(
            versionTexts(month, key(8)), (QStringList { "八日 今", "八日 元", "八日 もっと前" }));
        QCOMPARE(outcome.added, 1);
        QCOMPARE(outcome.replaced, 2);
        QCOMPARE(outcome.kept, 2);
        QCOMPARE(readRows(outcome.keptAside).size(), 5);
    }
};

QTEST_GUILESS_MAIN(tst_Restore)
#include "tst_restore.moc"
