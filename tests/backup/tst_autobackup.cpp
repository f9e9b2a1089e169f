#include "backup/AutoBackup.h"
#include "backup/AutoBackupRunner.h"
#include "backup/ZipTools.h"
#include "platform/Clock.h"
#include "storage/EntryStore.h"
#include "storage/MonthFileTools.h"
#include "storage/MonthFiles.h"
#include "support/TestFiles.h"
#include "support/TestProgramFolder.h"

#include <QDir>
#include <QTest>

using namespace MonthFileTools;

namespace {

void setWritten(const QString &path, const QDateTime &when)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
}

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
    void init() { QDir::setCurrent(QDir::tempPath()); }

    // The first automatic backup holds every month; the next one only the months written since
    // the last one started; the newest seven stay, and a half-written file goes.
    void backsUpChangedMonthsAndKeepsSeven()
    {
        TestProgramFolder folder;
        MonthFiles files(folder.folder());
        EntryStore store(files);
        store.save(QDate(2002, 10, 1), QStringLiteral("十月"));
        store.save(QDate(2002, 11, 1), QStringLiteral("十一月"));
        const QDateTime start = QDateTime::currentDateTime().addDays(-20);
        setWritten(files.path(2002, 10), start.addSecs(-3600));
        setWritten(files.path(2002, 11), start.addSecs(-3600));
        AutoBackup backup(files);
        QCOMPARE(backup.folder(), folder.filePath("backup"));

        const std::optional<BackupResult> first = backup.run(start);
        QVERIFY(first);
        QCOMPARE(monthsIn(first->path), (QStringList { "nikki/200210.mdb", "nikki/200211.mdb" }));
        QVERIFY(!backup.run(start.addSecs(60))); // nothing written since

        setWritten(files.path(2002, 11), start.addSecs(3600));
        const std::optional<BackupResult> second = backup.run(start.addDays(1));
        QVERIFY(second);
        QCOMPARE(monthsIn(second->path), QStringList { "nikki/200211.mdb" });

        TestFiles::write(
            QDir(backup.folder()).filePath("larkpage-backup-20020101-000000.zip.part"), "half");
        for (int day = 2; day <= 9; ++day) {
            setWritten(files.path(2002, 10), start.addDays(day).addSecs(-60));
            QVERIFY(backup.run(start.addDays(day)));
        }
        QStringList expected;
        for (int day = 9; day >= 3; --day)
            expected.append(QStringLiteral("larkpage-backup-%1.zip")
                                .arg(start.addDays(day).toString("yyyyMMdd-HHmmss")));
        QStringList kept = entriesOf(backup.folder());
        std::sort(kept.begin(), kept.end(), std::greater<>());
        QCOMPARE(kept, expected);
    }

    void dueOncePerCalendarDay()
    {
        TestProgramFolder folder;
        MonthFiles files(folder.folder());
        EntryStore(files).save(QDate(2002, 11, 1), QStringLiteral("日記"));
        AutoBackup backup(files);
        const QDateTime evening(QDate(2002, 11, 5), QTime(23, 59, 0));
        QVERIFY(backup.due(evening.date()));
        QVERIFY(backup.run(evening));
        QVERIFY(!backup.due(evening.date()));
        QVERIFY(backup.due(evening.date().addDays(1)));
    }

    // The runner does the backup on its own thread after the first save of a day, once.
    void runnerBacksUpOnceADay()
    {
        TestProgramFolder folder;
        MonthFiles files(folder.folder());
        EntryStore(files).save(QDate(2002, 11, 1), QStringLiteral("日記"));
        AutoBackupRunner runner(files);
        const QDateTime morning(QDate(2002, 11, 5), QTime(8, 0, 0));
        runner.afterSave(morning);
        runner.wait();
        QCOMPARE(entriesOf(runner.backup().folder()),
            QStringList { "larkpage-backup-20021105-080000.zip" });
        EntryStore(files).save(QDate(2002, 11, 2), QStringLiteral("また"));
        runner.afterSave(morning.addSecs(3600));
        runner.wait();
        QCOMPARE(entriesOf(runner.backup().folder()).size(), 1);

        AutoBackupRunner off(files, false);
        off.afterSave(morning.addDays(1));
        off.wait();
        QCOMPARE(entriesOf(runner.backup().folder()).size(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_AutoBackup)
#include "tst_autobackup.moc"
