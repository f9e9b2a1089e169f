#include "backup/BackupContents.h"
#include "backup/BackupError.h"
#include "backup/BackupWriter.h"
#include "backup/MonthRestore.h"
#include "diary/DraftRecovery.h"
#include "diary/EntryDraft.h"
#include "storage/DateKey.h"
#include "storage/MonthFileTools.h"
#include "storage/VersionFile.h"
#include "support/DiaryFixture.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace MonthFileTools;

namespace {

constexpr int Rounds = 25;

QString quickCheck(const QString &path)
{
    Connection db(path, SQLITE_OPEN_READONLY);
    return db.query("PRAGMA quick_check").value(0).value(0).value_or(QString());
}

// Runs the child with args until a random moment after its first finished step, kills it
// (SIGKILL) and returns what it said it had finished. Counting from the first step, not from
// the start, keeps a slow machine (or a sanitizer build) from killing every round before
// anything was done.
QStringList runAndKill(const QStringList &args, QRandomGenerator &random)
{
    QProcess child;
    child.start(QStringLiteral(BACKUP_CRASH_CHILD), args);
    if (!child.waitForStarted())
        return { "not started" };
    if (!child.waitForReadyRead(60000)) {
        child.kill();
        child.waitForFinished();
        return { "no step finished" };
    }
    QTest::qWait(int(random.bounded(0, 400)));
    child.kill();
    child.waitForFinished();
    return QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

int lastNumber(const QStringList &lines, const QString &step)
{
    int last = 0;
    for (const QString &line : lines) {
        if (line.startsWith(step + ' '))
            last = line.mid(step.size() + 1).toInt();
    }
    return last;
}

} // namespace

class tst_BackupCrash : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    // Saves and backups killed at random moments: every month file stays a sound database
    // holding every confirmed save, and every backup under its final name is complete.
    void killDuringSavesAndBackups()
    {
        DiaryFixture diary;
        QTemporaryDir backups;
        QRandomGenerator random(20021105);
        int confirmed = 0;
        int next = 1;
        for (int round = 0; round < Rounds; ++round) {
            const QStringList said = runAndKill(
                { "backup", diary.path(), backups.path(), "-", QString::number(next) }, random);
            QVERIFY2(said.value(0) != "not started", "the child did not start");
            QVERIFY2(said.value(0) != "no step finished", "the child finished no step in 60 s");
            confirmed = std::max(confirmed, lastNumber(said, "saved"));
            next = std::max(next, lastNumber(said, "saved") + 1) + 1;

            QCOMPARE(quickCheck(diary.monthFile(2002, 11)), QStringLiteral("ok"));
            if (confirmed > 0) {
                const QDate day(2002, 11, 1 + confirmed % 28);
                const QString stored = diary.entries.load(day).text;
                QVERIFY2(stored.startsWith("entry "), qPrintable(stored));
                QVERIFY2(stored.mid(6).toInt() >= confirmed, qPrintable(stored));
                // A confirmed save that replaced a text kept it, even when the kill came while
                // versions were moving out of the month file.
                if (confirmed > 2 * 28)
                    QVERIFY(!diary.entries.versions(day).isEmpty());
            }
            // Read as the program reads it, the journal of a move cut short rolled back.
            const QString versions = VersionFile::of(diary.monthFile(2002, 11));
            if (QFileInfo::exists(versions)) {
                Connection db(versions, SQLITE_OPEN_READWRITE);
                QCOMPARE(
                    db.query("PRAGMA quick_check").value(0).value(0), std::optional<QString>("ok"));
            }
            // A killed backup leaves at most its own working files, private ones: the next
            // backup removes them, under either name.
            const QStringList working
                = QDir(backups.path()).entryList({ "*.part", "*.part.*" }, QDir::Files);
            QVERIFY2(working.size() <= 2, qPrintable(working.join(' ')));
            for (const QString &name : working) {
                QVERIFY(TestFiles::isOwnerOnly(QDir(backups.path()).filePath(name)));
            }
            for (const QString &name : QDir(backups.path()).entryList({ "*.zip" }, QDir::Files)) {
                try {
                    BackupContents::open(QDir(backups.path()).filePath(name), diary.monthFiles);
                } catch (const BackupError &error) {
                    QFAIL(qPrintable(error.message()));
                }
            }
        }
        QVERIFY2(confirmed > 0, "no save was confirmed in any round");
        // The saves went round the month often enough for versions to move out of its file.
        QVERIFY(QFileInfo::exists(VersionFile::of(diary.monthFile(2002, 11))));
    }

    // Restores killed at random moments: the month is always one of the two backups' months,
    // whole, never a mixture or a missing file.
    void killDuringRestores()
    {
        DiaryFixture diary { DiaryFixture::SystemClock {} };
        QTemporaryDir backups;
        QString bigA;
        QString bigB;
        for (int i = 0; i < 400; ++i) {
            bigA += QStringLiteral("A の日記 %1 行目\r\n").arg(i);
            bigB += QStringLiteral("B の日記 %1 行目\r\n").arg(i);
        }
        for (int day = 1; day <= 30; ++day)
            diary.write(QDate(2002, 11, day), bigA + QString::number(day));
        const QString a = BackupWriter(diary.monthFiles)
                              .write(backups.path(), QDateTime(QDate(2002, 11, 1), QTime(1, 0)))
                              .path;
        for (int day = 1; day <= 30; ++day)
            diary.write(QDate(2002, 11, day), bigB + QString::number(day));
        const QString b = BackupWriter(diary.monthFiles)
                              .write(backups.path(), QDateTime(QDate(2002, 11, 2), QTime(1, 0)))
                              .path;
        const auto rowsOfBackup = [&](const QString &zip) {
            const BackupContents contents = BackupContents::open(zip, diary.monthFiles);
            return readRows(contents.copy(200211));
        };
        const QList<Row> rowsA = rowsOfBackup(a);
        const QList<Row> rowsB = rowsOfBackup(b);
        QVERIFY(rowsA != rowsB);

        QRandomGenerator random(1105);
        int restored = 0;
        for (int round = 0; round < Rounds; ++round) {
            const QStringList said = runAndKill(
                { "restore", diary.path(), a, b, QString::number(round * 7 + 1) }, random);
            QVERIFY2(said.value(0) != "not started", "the child did not start");
            QVERIFY2(said.value(0) != "no step finished", "the child finished no step in 60 s");
            restored += lastNumber(said, "restored") > 0 ? 1 : 0;
            const QString month = diary.monthFile(2002, 11);
            QVERIFY2(QFileInfo::exists(month), "the month file is missing");
            QCOMPARE(quickCheck(month), QStringLiteral("ok"));
            const QList<Row> rows = readRows(month);
            QVERIFY2(rows == rowsA || rows == rowsB, "the month is neither backup's");
            // What the killed restore left is gone once the next start has cleared it.
            MonthRestore::removeLeftovers(diary.monthFiles);
            QCOMPARE(QDir(diary.path()).entryList({ ".restore*" }, QDir::AllEntries | QDir::Hidden),
                QStringList());
            QCOMPARE(
                QDir(diary.dataFolder()).entryList({ "*.restore*" }, QDir::Files), QStringList());
        }
        QVERIFY2(restored > 0, "no restore was confirmed in any round");
    }

    // Drafts of a text being typed, saves and backups killed at random moments: the draft is
    // always whole, and the start-up after brings back at least the last draft confirmed.
    void killDuringTyping()
    {
        DiaryFixture diary { DiaryFixture::SystemClock {} };
        QTemporaryDir backups;
        const QString draft = EntryDraft::path(diary.folder());
        const QDate day(2002, 11, 5);
        QRandomGenerator random(5112002);
        int next = 1;
        for (int round = 0; round < Rounds; ++round) {
            const QStringList said = runAndKill(
                { "typing", diary.path(), backups.path(), "-", QString::number(next) }, random);
            QVERIFY2(said.value(0) != "not started", "the child did not start");
            QVERIFY2(said.value(0) != "no step finished", "the child finished no step in 60 s");
            const int drafted = lastNumber(said, "drafted");

            const QString message
                = DraftRecovery::recover(draft, diary.entries, QDateTime::currentDateTime());
            QVERIFY2(!message.contains(QStringLiteral("読めませんでした")), qPrintable(message));
            QVERIFY(!QFileInfo::exists(draft));
            QCOMPARE(QDir(diary.path()).entryList({ "draft*" }, QDir::AllEntries), QStringList());
            QCOMPARE(quickCheck(diary.monthFile(2002, 11)), QStringLiteral("ok"));
            const QString stored = diary.entries.load(day).text;
            QVERIFY2(stored.startsWith("typed "), qPrintable(stored));
            const int kept = stored.mid(6).section(u' ', 0, 0).toInt();
            QVERIFY2(kept >= drafted, qPrintable(stored));
            next = std::max(next, kept) + 1;
        }
    }
};

QTEST_GUILESS_MAIN(tst_BackupCrash)
#include "tst_backupcrash.moc"
