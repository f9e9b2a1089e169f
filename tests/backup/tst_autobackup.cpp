/*
 * Exercises automatic backups through AutoBackup directly, for whether a day is due, and through
 * AutoBackupRunner, which works on its own thread after a save. Tests with a runner call afterSave
 * and then wait, since the folder, the record and the failure message are settled only once the
 * backup has ended. Times are passed in, so ten days go by without real waiting. Zips are opened
 * with ZipTools, independently of the backup code.
 */
#include "backup/AutoBackup.h"
#include "backup/AutoBackupRunner.h"
#include "backup/BackupNames.h"
#include "backup/BackupWriter.h"
#include "backup/ZipTools.h"
#include "storage/MonthFileTools.h"
#include "support/DiaryFixture.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <mutex>

using namespace MonthFileTools;

namespace {

// The names come out sorted because readZip returns a QMap. A zip that cannot be opened gives an
// empty list, so the comparison fails instead of the helper.
QStringList monthsIn(const QString &zip)
{
    QStringList months;
    for (const QString &name : ZipTools::readZip(zip).keys()) {
        if (name.startsWith("nikki/"))
            months.append(name);
    }
    return months;
}

} // namespace

class tst_AutoBackup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest calls this before each test function and each data row, so results do not depend on
    // the folder the test was started from.
    void init() { QDir::setCurrent(QDir::tempPath()); }

    // Ten days of automatic backups, a save each day in one month only: the newest backup
    // holds every month, the settings, the templates and the page template; the newest seven
    // it wrote stay. Files it did not write (a manual backup, a backup of its name it never
    // recorded, other files, those of the folder "backup" links to) stay; the working files of
    // a killed backup, under either name, go.
    void tenDaysKeepEveryMonthAndOnlyTheirOwnFilesGo_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::newRow("backup folder") << false;
        QTest::newRow("backup folder linked elsewhere") << true;
    }

    void tenDaysKeepEveryMonthAndOnlyTheirOwnFilesGo()
    {
        QFETCH(bool, linked);
        DiaryFixture diary(QDateTime(QDate(2002, 9, 1), QTime(8, 0)));
        QTemporaryDir elsewhere;
        AutoBackupRunner runner(diary.monthFiles);
        const QString target = runner.backup().folder();
        if (linked) {
            // An empty reason means links can be made here; otherwise the row is skipped, not
            // failed.
            if (const QString why = TestFiles::noLinksHere(); !why.isEmpty())
                QSKIP(qPrintable(why));
            QVERIFY(TestFiles::symlink(elsewhere.path(), target));
        } else
            QVERIFY(QDir().mkpath(target));
        // September and October are not saved again during the ten days, so finding them in the
        // newest zip shows that unchanged months are included too.
        diary.write(QDate(2002, 9, 1), QStringLiteral("九月"));
        diary.write(QDate(2002, 10, 1), QStringLiteral("十月"));
        diary.writeSettings("[poruka]\r\n");
        diary.programFolder.write("html.txt", "<html>");
        diary.programFolder.write("temprate/a.tpr", "型");
        const QString manual = BackupWriter(diary.monthFiles).write(target, diary.clock.now()).path;
        // The first name has the automatic form and an older date than the backups below. Cleaning
        // up by name and age would delete it; cleaning up by the record keeps it.
        const QStringList others { "auto-20010101-000000.zip", "notes.txt",
            "larkpage-backup-20010101-000000.zip" };
        for (const QString &name : others)
            TestFiles::write(QDir(target).filePath(name), "not written by the automatic backup");
        // None of these is in the expected listing below, so all must be gone by the end.
        const QStringList leftovers { "auto-20020901-000000.zip.part",
            "auto-20020901-000000.zip.part.Ab12cD",
            "larkpage-backup-20020901-000000.zip.part.x1Y2z3" };
        for (const QString &name : leftovers)
            TestFiles::write(QDir(target).filePath(name), "half");

        QStringList written;
        for (int day = 1; day <= 10; ++day) {
            diary.write(QDate(2002, 11, day), QStringLiteral("十一月 %1").arg(day),
                QDateTime(QDate(2002, 11, day), QTime(9, day)));
            // Waiting inside the loop finishes one day's backup before the next save, which keeps
            // the written names in order, oldest first.
            runner.afterSave(diary.clock.now());
            runner.wait();
            written.append(BackupNames::fileName(diary.clock.now(), BackupNames::Maker::Automatic));
        }

        const QString newest = QDir(target).filePath(written.last());
        const QMap<QString, QByteArray> entries = ZipTools::readZip(newest);
        QCOMPARE(monthsIn(newest),
            (QStringList { "nikki/200209.mdb", "nikki/200210.mdb", "nikki/200211.mdb" }));
        QVERIFY(entries.contains("larkpage.ini"));
        QVERIFY(entries.contains("html.txt"));
        QVERIFY(entries.contains("temprate/a.tpr"));
        // Ten backups less the first three leaves seven, those of 4 to 10 November. With the three
        // other files and the manual backup the folder should hold eleven entries.
        QStringList expected
            = written.mid(3) + others + QStringList { QFileInfo(manual).fileName() };
        expected.sort();
        QCOMPARE(entriesOf(target), expected);
        // Names of deleted backups must leave the record too, not just the folder.
        QCOMPARE(runner.backup().recorded(), written.mid(3));
        if (linked)
            QVERIFY(QFileInfo(target).isSymLink());
    }

    // A failed automatic backup is noted with where and why, to be told once.
    void failureIsNotedOnce()
    {
        DiaryFixture diary;
        diary.write(QDate(2002, 11, 1), QStringLiteral("日記"));
        AutoBackupRunner runner(diary.monthFiles);
        // A plain file already has the folder's name, so the backup has nowhere to write.
        diary.programFolder.write("backup", "a file where the folder should be");
        QStringList told;
        std::mutex toldMutex;
        // The lock covers a callback made on the backup thread; after wait returns, the list is
        // read without it.
        runner.setFailed([&](const QString &message) {
            const std::lock_guard<std::mutex> lock(toldMutex);
            told.append(message);
        });
        runner.afterSave(QDateTime(QDate(2002, 11, 5), QTime(8, 0)));
        runner.wait();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].startsWith(QStringLiteral("自動バックアップができませんでした。\n")),
            qPrintable(told[0]));
        QVERIFY2(told[0].contains(runner.backup().folder()), qPrintable(told[0]));
        // Taking the failure also clears it, so the second call gets nothing.
        QCOMPARE(runner.backup().takeFailure(), std::optional<QString>(told[0]));
        QCOMPARE(runner.backup().takeFailure(), std::nullopt);
    }

    // Due goes by date, not by elapsed hours: a backup at 23:59 on the 5th settles that day, yet
    // the 6th is due a minute later.
    void dueOncePerCalendarDay()
    {
        DiaryFixture diary;
        diary.write(QDate(2002, 11, 1), QStringLiteral("日記"));
        AutoBackup backup(diary.monthFiles);
        const QDateTime evening(QDate(2002, 11, 5), QTime(23, 59, 0));
        QVERIFY(backup.due(evening.date()));
        backup.run(evening);
        QVERIFY(!backup.due(evening.date()));
        QVERIFY(backup.due(evening.date().addDays(1)));
    }

    // The runner does the backup on its own thread after the first save of a day, once.
    void runnerBacksUpOnceADay()
    {
        DiaryFixture diary;
        diary.write(QDate(2002, 11, 1), QStringLiteral("日記"));
        AutoBackupRunner runner(diary.monthFiles);
        const QDateTime morning(QDate(2002, 11, 5), QTime(8, 0, 0));
        runner.afterSave(morning);
        runner.wait();
        QCOMPARE(entriesOf(runner.backup().folder()), QStringList { "auto-20021105-080000.zip" });
        diary.write(QDate(2002, 11, 2), QStringLiteral("また"));
        // The diary has changed and an hour has passed, but the date is the same, so the folder
        // must still hold one backup.
        runner.afterSave(morning.addSecs(3600));
        runner.wait();
        QCOMPARE(entriesOf(runner.backup().folder()).size(), 1);

        // The next day would be due, so only the false argument can explain why the count stays at
        // one.
        AutoBackupRunner off(diary.monthFiles, false);
        off.afterSave(morning.addDays(1));
        off.wait();
        QCOMPARE(entriesOf(runner.backup().folder()).size(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_AutoBackup)
#include "tst_autobackup.moc"
