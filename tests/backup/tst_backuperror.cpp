/*
 * Drives the backup writer and the backup opener into one failure per data row and catches what
 * they throw as a LarkError. The data function pairs a key with the message expected for it; the
 * test function turns the key into a situation on disk inside a temporary folder. The variable
 * path follows whatever file or folder the message has to name, because it fills the %1 of the
 * expected text after the catch. The text, number and kind are copied out in the handler and
 * compared only afterwards.
 */
#include "backup/BackupContents.h"
#include "backup/BackupError.h"
#include "backup/BackupWriter.h"
#include "backup/ZipTools.h"
#include "storage/MonthFileTools.h"
#include "support/DiaryFixture.h"
#include "util/LarkError.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace MonthFileTools;

namespace {

// Fixed, because the backup's file name is built from this time to the second: two writes with it
// into one folder collide.
const QDateTime Made(QDate(2002, 11, 5), QTime(9, 3, 7));

} // namespace

// The failures of a backup and of opening one for a restore belong to the one error family: a
// handler of LarkError takes them, with the message the user reads as their description, once.
class tst_backuperror : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void caughtAsLarkError_data()
    {
        QTest::addColumn<QString>("what");
        // The message, "%1" standing for the backup's (or the folder's) path.
        QTest::addColumn<QString>("message");
        QTest::newRow("restore: no such file") << "missing"
                                               << "このバックアップからは復元できません。\n%1\n"
                                                  "ファイルがありません。";
        QTest::newRow("restore: a name not ours")
            << "stranger"
            << "このバックアップからは復元できません。\n%1\n"
               "日記のバックアップに入るはずのない名前があります: docs/a.txt";
        QTest::newRow("restore: no months") << "nomonths"
                                            << "このバックアップからは復元できません。\n%1\n"
                                               "日記の月ファイルが入っていません。";
        // Only the start of the message: the test checks separately that some reason follows it.
        QTest::newRow("restore: not a zip") << "garbage"
                                            << "このバックアップからは復元できません。\n%1\n";
        QTest::newRow("restore: without its password")
            << "encrypted"
            << "このバックアップにはパスワードが付いています。\n%1";
        QTest::newRow("backup: no folder") << "nofolder"
                                           << "バックアップ先のフォルダがありません。\n%1";
        QTest::newRow("backup: the same name") << "twice"
                                               << "同じ名前のバックアップがもうあります。\n%1";
    }
    void caughtAsLarkError()
    {
        QFETCH(QString, what);
        QFETCH(QString, message);
        DiaryFixture diary;
        const MonthFiles &files = diary.monthFiles;
        QVERIFY(QDir().mkpath(diary.dataFolder()));
        writeMonthFile(diary.monthFile(2002, 11), { { "2002/11/05", "晴れ" } }, 200211);
        QTemporaryDir target;
        QString path = target.filePath(QStringLiteral("backup.zip"));

        QString shown;
        // Starts at -1, and kind at DiskFull, so that the 0 and Other compared at the end can only
        // have come from the caught error.
        int number = -1;
        FailureKind kind = FailureKind::DiskFull;
        try {
            if (what == "missing") {
                BackupContents::open(path, files);
            } else if (what == "stranger") {
                // The first entry is a name that a backup may hold, so the refusal has to come
                // from docs/a.txt.
                ZipTools::writeZip(path, { { "nikki/200211.mdb", "x" }, { "docs/a.txt", "a" } });
                BackupContents::open(path, files);
            } else if (what == "nomonths") {
                ZipTools::writeZip(path, { { "larkpage.ini", "[poruka]\r\n" } });
                BackupContents::open(path, files);
            } else if (what == "garbage") {
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write("not a zip at all, but long enough to be looked at");
                file.close();
                BackupContents::open(path, files);
            } else if (what == "encrypted") {
                // The writer chooses the file name, so path is replaced by the one it returns
                // before the message is built from it.
                path = BackupWriter(files, BackupNames::Maker::User, QStringLiteral("春の夜"))
                           .write(target.path(), Made)
                           .path;
                BackupContents::open(path, files);
            } else if (what == "nofolder") {
                // Never created, and here %1 is the folder itself, not a zip in it.
                path = target.filePath(QStringLiteral("gone"));
                BackupWriter(files).write(path, Made);
            } else if (what == "twice") {
                // This first write must succeed; its path is kept because the second one throws
                // before returning any.
                path = BackupWriter(files).write(target.path(), Made).path;
                BackupWriter(files).write(target.path(), Made);
            }
            // Reached when a branch throws nothing, or when a row's key matches no branch.
            QFAIL("nothing was refused");
        } catch (const LarkError &error) {
            shown = error.description();
            number = error.number();
            kind = error.kind();
        }
        // The path as the user reads it: in the system's own separators.
        const QString expected = message.arg(QDir::toNativeSeparators(path));
        if (what == "garbage") {
            // The reason is libzip's own words.
            QVERIFY2(shown.startsWith(expected), qPrintable(shown));
            QVERIFY2(!shown.mid(expected.size()).isEmpty(), qPrintable(shown));
            // The prefix check alone would miss the heading being repeated inside the reason.
            QCOMPARE(shown.count(QStringLiteral("このバックアップからは復元できません。")), 1);
        } else {
            QCOMPARE(shown, expected);
        }
        // Shown as any failure without a number of its own.
        QCOMPARE(number, 0);
        QCOMPARE(kind, FailureKind::Other);
    }
};

QTEST_GUILESS_MAIN(tst_backuperror)
#include "tst_backuperror.moc"
