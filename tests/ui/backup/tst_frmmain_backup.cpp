#include "../main/MainWindowFixture.h"
#include "backup/BackupWriter.h"
#include "backup/ZipTools.h"
#include "storage/DateKey.h"
#include "storage/MonthFileTools.h"
#include "storage/VersionTexts.h"
#include "support/TestFiles.h"
#include "ui/backup/frmrestore.h"
#include "ui/search/frmsearch.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace MonthFileTools;

namespace {

const QDate Today(2002, 11, 5);

frmrestore *restoreDialog(MainWindowFixture &f)
{
    return f.window().findChild<frmrestore *>(QStringLiteral("frmrestore"));
}

// Each month row of the restore dialog: caption, entries in the backup, now, state, ticked.
QList<QStringList> rowsOf(frmrestore *dialog)
{
    QList<QStringList> rows;
    auto *list = dialog->findChild<QTreeWidget *>(QStringLiteral("lstmonths"));
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        rows.append({ item->text(0), item->text(1), item->text(2), item->text(3),
            item->checkState(0) == Qt::Checked ? "ticked" : "" });
    }
    return rows;
}

void tick(frmrestore *dialog, int row, bool ticked)
{
    dialog->findChild<QTreeWidget *>(QStringLiteral("lstmonths"))
        ->topLevelItem(row)
        ->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

void clickRestore(frmrestore *dialog)
{
    QTest::mouseClick(
        dialog->findChild<QPushButton *>(QStringLiteral("cmdrestore")), Qt::LeftButton);
}

} // namespace

class tst_frmmain_backup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Esc closes the restore window as it closes the search window, and restores nothing.
    void restoreClosesWithEscape()
    {
        MainWindowFixture f;
        f.storeRow(QDate(2002, 11, 1), QStringLiteral("バックアップの時"));
        QTemporaryDir target;
        const QString zip = BackupWriter(f.t.monthFiles).write(target.path(), f.t.clock.now()).path;
        f.storeRow(QDate(2002, 11, 1), QStringLiteral("後で書いた"));
        QVERIFY(f.start());
        f.t.dialogs.nextFile(zip);
        f.trigger(QStringLiteral("mnurestore"));
        QPointer<frmrestore> dialog = restoreDialog(f);
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        tick(dialog, 0, true);
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!dialog);
        QCOMPARE(
            f.storedRow(QDate(2002, 11, 1)), std::optional<QString>(QStringLiteral("後で書いた")));
        QVERIFY(f.t.dialogs.messages.isEmpty());
    }

    // バックアップ… saves the entry, asks for the folder (remembered for the next time) and
    // writes one zip holding the month with the text just typed.
    void backupThroughTheMenu()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        f.type(QStringLiteral("今日の日記"));
        QTemporaryDir target;
        f.t.dialogs.nextFolder(target.path());
        f.t.dialogs.nextPassword(QString()); // no password
        f.trigger(QStringLiteral("mnubackup"));

        const QString zip = QDir(target.path()).filePath("larkpage-backup-20021105-090307.zip");
        QCOMPARE(f.t.dialogs.messages,
            QStringList {
                QStringLiteral("バックアップしました。\n") + QDir::toNativeSeparators(zip) });
        QCOMPARE(f.t.settings.iniread("backup", "folder"), target.path());
        QTemporaryDir scratch;
        const QString month = scratch.filePath("200211.mdb");
        TestFiles::write(month, ZipTools::readZip(zip).value("nikki/200211.mdb"));
        QCOMPARE(
            readRows(month), (QList<Row> { { dateKey(Today), QStringLiteral("今日の日記") } }));

        // The next backup starts in the folder picked before; cancelling writes nothing.
        f.t.dialogs.nextFolder(std::nullopt);
        f.trigger(QStringLiteral("mnubackup"));
        QCOMPARE(f.t.dialogs.folderDialogs, (QStringList { QDir::homePath(), target.path() }));
        QCOMPARE(f.t.dialogs.messages.size(), 1);
    }

    // A folder that is gone: a clear message, no file, and the diary keeps working.
    void backupIntoAFolderThatIsGone()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        QTemporaryDir scratch;
        const QString gone = scratch.filePath("外付けディスク");
        f.t.dialogs.nextFolder(gone);
        f.t.dialogs.nextPassword(QString());
        f.trigger(QStringLiteral("mnubackup"));
        QCOMPARE(f.t.dialogs.messages,
            QStringList { QStringLiteral("バックアップ先のフォルダがありません。\n")
                + QDir::toNativeSeparators(gone) });
        QCOMPARE(entriesOf(scratch.path()), QStringList());
        f.type(QStringLiteral("まだ書ける"));
        f.window().moveTo(Today.addDays(1));
        QCOMPARE(f.storedRow(Today), std::optional<QString>(QStringLiteral("まだ書ける")));
        QCOMPARE(f.t.system.endCalls, 0);
    }

    // A backup that is not one is refused with the file's name; no dialog opens.
    void restoreOfABadBackupIsRefused()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        QTemporaryDir scratch;
        const QString bad = scratch.filePath("日記.zip");
        TestFiles::write(bad, "not a zip at all");
        f.t.dialogs.nextFile(bad);
        f.trigger(QStringLiteral("mnurestore"));
        QCOMPARE(f.t.dialogs.messages.size(), 1);
        QVERIFY(f.t.dialogs.messages[0].startsWith(
            QStringLiteral("このバックアップからは復元できません。\n")
            + QDir::toNativeSeparators(bad) + "\nzipファイルではありません。"));
        QVERIFY(!restoreDialog(f));
    }

    // A changed month, restored without and then with merging: the dialog's rows, the box and
    // the month file afterwards.
    void restoreOfAChangedMonth()
    {
        MainWindowFixture f;
        f.storeRow(QDate(2002, 11, 1), QStringLiteral("一日の日記"));
        f.storeRow(Today, QStringLiteral("バックアップの時の今日"));
        f.storeRow(QDate(2002, 10, 9), QStringLiteral("十月"));
        QTemporaryDir target;
        const QString zip = BackupWriter(f.t.monthFiles).write(target.path(), f.t.clock.now()).path;
        QVERIFY(f.start());
        f.text()->clear();
        f.type(QStringLiteral("後で書き直した今日"));
        f.t.dialogs.nextFile(zip);
        f.trigger(QStringLiteral("mnurestore")); // saves first: the month is now newer

        frmrestore *dialog = restoreDialog(f);
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(rowsOf(dialog),
            (QList<QStringList> { { "2002年10月", "1日分", "1日分", "同じ", "" },
                { "2002年11月", "2日分", "2日分", "バックアップの方が古い", "" } }));
        tick(dialog, 1, true);
        f.t.dialogs.nextYesNo(true); // today's text is replaced
        clickRestore(dialog);

        QCOMPARE(f.window().entryText(), QStringLiteral("バックアップの時の今日"));
        QCOMPARE(
            f.storedRow(Today), std::optional<QString>(QStringLiteral("バックアップの時の今日")));
        const QString aside = f.t.monthFiles.path(2002, 11) + ".20021105-090307";
        QCOMPARE(f.t.dialogs.messages.last(),
            QStringLiteral("復元しました。\n2002年11月（前のファイルは %1 に残しました）")
                .arg(QDir::toNativeSeparators(aside)));
        const QList<Row> keptRows = readRows(aside);
        QCOMPARE(keptRows.size(), 2);
        QCOMPARE(keptRows[1].bunsho, std::optional<QString>("後で書き直した今日"));

        // Merging the same backup into a month written later keeps the later text and takes
        // the day only the backup has (a row gone without a save: no emptying to win).
        Connection(f.t.monthFiles.path(2002, 11))
            .query("DELETE FROM nikki WHERE ymd = ?1", { dateKey(QDate(2002, 11, 1)) });
        f.text()->clear();
        f.type(QStringLiteral("三度目の今日"));
        f.t.clock.pin(QDateTime(Today, QTime(10, 0, 0)));
        f.t.dialogs.nextFile(zip);
        f.trigger(QStringLiteral("mnurestore"));
        dialog = restoreDialog(f);
        QVERIFY(dialog);
        tick(dialog, 1, true);
        dialog->findChild<QCheckBox *>(QStringLiteral("chkmerge"))->setChecked(true);
        clickRestore(dialog);
        QCOMPARE(f.window().entryText(), QStringLiteral("三度目の今日"));
        QCOMPARE(
            f.storedRow(QDate(2002, 11, 1)), std::optional<QString>(QStringLiteral("一日の日記")));
        QVERIFY2(f.t.dialogs.messages.last().startsWith(
                     QStringLiteral("復元しました。\n2002年11月：バックアップから1日、新しい方に入"
                                    "れ替え0日、今のまま1日")),
            qPrintable(f.t.dialogs.messages.last()));
        // Nothing of today's history is lost on the way: the text the first restore replaced,
        // and the backup's text each time a save replaced it; the merge does not keep it again.
        QCOMPARE(versionTexts(f.t.entries.versions(Today)),
            (QStringList {
                "バックアップの時の今日", "後で書き直した今日", "バックアップの時の今日" }));
    }

    // A restore without merging that would replace or remove texts first says how many days
    // of which months, and asks: No leaves the diary as it was. After a restore the day marks
    // follow the restored month at once.
    void restoreAsksBeforeReplacingAndMarksFollow()
    {
        MainWindowFixture f;
        f.storeRow(QDate(2002, 11, 1), QStringLiteral("一日 バックアップ"));
        f.storeRow(QDate(2002, 11, 2), QStringLiteral("二日"));
        f.storeRow(QDate(2002, 12, 1), QStringLiteral("十二月"));
        QTemporaryDir target;
        const QString zip = BackupWriter(f.t.monthFiles).write(target.path(), f.t.clock.now()).path;
        f.storeRow(QDate(2002, 11, 1), QStringLiteral("一日 書き直し"));
        f.storeRow(QDate(2002, 12, 1), QString());
        QVERIFY(f.start());
        f.type(QStringLiteral("今日 後から"));
        const auto marked = [&](int index) { return f.cell(index).isMarked(); };
        // 1 November 2002 is a Friday: cell 6; 5 November cell 10; 1 December cell 38.
        const auto restoreBoth = [&](bool yes) {
            f.t.dialogs.nextFile(zip);
            f.trigger(QStringLiteral("mnurestore"));
            frmrestore *dialog = restoreDialog(f);
            QVERIFY(dialog);
            tick(dialog, 0, true);
            tick(dialog, 1, true);
            f.t.dialogs.nextYesNo(yes);
            clickRestore(dialog);
        };

        f.trigger(QStringLiteral("mnufind"));
        auto *search = f.window().findChild<frmsearch *>(QStringLiteral("frmsearch"));
        QVERIFY(search);
        search->findChild<QLineEdit *>(QStringLiteral("txtsearch"))
            ->setText(QStringLiteral("十二月"));
        search->search();
        auto *found = search->findChild<QLabel *>(QStringLiteral("lblcount"));
        QTRY_VERIFY(found->text().endsWith(QStringLiteral(" 0件")));

        restoreBoth(false);
        QCOMPARE(f.t.dialogs.questions.size(), 1);
        QCOMPARE(f.t.dialogs.questions[0],
            QStringLiteral("復元すると、今の日記の次の日が置き換わるか消えます。\n"
                           "2002年11月：置き換え1日、削除1日、追加0日\n\n"
                           "今の文は以前の版に残ります。復元しますか？"));
        QVERIFY(f.t.dialogs.messages.isEmpty());
        QCOMPARE(f.storedRow(Today), std::optional<QString>(QStringLiteral("今日 後から")));
        QCOMPARE(f.storedRow(QDate(2002, 11, 1)),
            std::optional<QString>(QStringLiteral("一日 書き直し")));
        QVERIFY(marked(10));
        QVERIFY(!marked(38));

        restoreBoth(true);
        QCOMPARE(f.t.dialogs.questions.size(), 2);
        QCOMPARE(f.storedRow(QDate(2002, 11, 1)),
            std::optional<QString>(QStringLiteral("一日 バックアップ")));
        QCOMPARE(f.storedRow(QDate(2002, 12, 1)), std::optional<QString>(QStringLiteral("十二月")));
        QCOMPARE(f.window().entryText(), QString());
        QVERIFY(marked(6));
        QVERIFY(!marked(10));
        QVERIFY(marked(38));
        QTRY_VERIFY2(found->text().endsWith(QStringLiteral(" 1件")), qPrintable(found->text()));
        QCOMPARE(versionTexts(f.t.entries.versions(Today)), QStringList { "今日 後から" });
    }

    // A damaged month: the message offers the newest backup holding it, and restoring from
    // there through the menu brings the day back, writable again.
    void damagedMonthOffersTheNewestBackup()
    {
        MainWindowFixture f;
        const QDate stored(2002, 12, 1);
        f.storeRow(stored, QStringLiteral("十二月一日の日記"));
        const QString automatic = f.t.programFolder.filePath("backup");
        QDir().mkpath(automatic);
        BackupWriter(f.t.monthFiles).write(automatic, QDateTime(QDate(2002, 11, 1), QTime(8, 0)));
        const QString newest = BackupWriter(f.t.monthFiles)
                                   .write(automatic, QDateTime(QDate(2002, 11, 4), QTime(8, 0)))
                                   .path;
        QByteArray damaged = f.t.programFolder.read(QStringLiteral("nikki/200212.mdb"));
        damaged.replace(100, 200, QByteArray(200, '\xAB'));
        f.t.programFolder.write(QStringLiteral("nikki/200212.mdb"), damaged);
        QVERIFY(f.start());
        f.click(f.navigation("lbladdmonth"));

        QCOMPARE(f.t.dialogs.messages.size(), 1);
        const QString message = f.t.dialogs.messages[0];
        QVERIFY2(message.startsWith(QStringLiteral("この日の日記を読み込めませんでした。")),
            qPrintable(message));
        QVERIFY2(
            message.endsWith(QStringLiteral("\n\nこの月の入った一番新しいバックアップ:\n%1\n"
                                            "「ファイル」の「バックアップから復元…」で戻せます。")
                                 .arg(newest)),
            qPrintable(message));

        f.t.dialogs.nextFile(newest);
        f.trigger(QStringLiteral("mnurestore"));
        frmrestore *dialog = restoreDialog(f);
        QVERIFY(dialog);
        QCOMPARE(rowsOf(dialog),
            (QList<QStringList> {
                { "2002年12月", "1日分", "－", "今のファイルが壊れています", "ticked" } }));
        clickRestore(dialog);
        QCOMPARE(f.window().entryText(), QStringLiteral("十二月一日の日記"));
        QVERIFY(!f.text()->isReadOnly());
        QCOMPARE(TestFiles::read(f.t.monthFiles.path(2002, 12) + ".20021105-090307"), damaged);
    }

    // The first save of the day starts the automatic backup into "backup"; the day switch does
    // not wait for it, and later saves of the same day start none.
    void firstSaveOfTheDayStartsTheAutomaticBackup()
    {
        MainWindowFixture f;
        f.t.autoBackup.setEnabled(true);
        QVERIFY(f.start());
        f.type(QStringLiteral("朝"));
        f.window().moveTo(Today.addDays(1));
        f.t.autoBackup.wait();
        const QString folder = f.t.programFolder.filePath("backup");
        QCOMPARE(entriesOf(folder), QStringList { "auto-20021105-090307.zip" });
        QTemporaryDir scratch;
        const QString month = scratch.filePath("200211.mdb");
        TestFiles::write(month,
            ZipTools::readZip(QDir(folder).filePath("auto-20021105-090307.zip"))
                .value("nikki/200211.mdb"));
        QCOMPARE(readRows(month), (QList<Row> { { dateKey(Today), QStringLiteral("朝") } }));

        f.t.clock.pin(QDateTime(Today, QTime(22, 0, 0)));
        f.type(QStringLiteral("夜"));
        f.window().moveTo(Today);
        f.t.autoBackup.wait();
        QCOMPARE(entriesOf(folder).size(), 1);
    }

    // An automatic backup that fails is told once, with where and why, while the window runs;
    // a failure the window never told (the program ended first) is told at the next start.
    void failedAutomaticBackupIsToldOnce()
    {
        MainWindowFixture f;
        f.t.autoBackup.setEnabled(true);
        const QString folder = f.t.programFolder.filePath("backup");
        TestFiles::write(folder, "a file where the folder should be");
        QVERIFY(f.start());
        f.type(QStringLiteral("朝"));
        f.window().moveTo(Today.addDays(1));
        f.t.autoBackup.wait();
        QTRY_COMPARE(f.t.dialogs.messages.size(), 1);
        QVERIFY2(f.t.dialogs.messages[0].startsWith(
                     QStringLiteral("自動バックアップができませんでした。\n")),
            qPrintable(f.t.dialogs.messages[0]));
        QVERIFY2(f.t.dialogs.messages[0].contains(folder), qPrintable(f.t.dialogs.messages[0]));
        f.window().tellBackupFailure(); // as the next start does: told already
        QCoreApplication::processEvents();
        QCOMPARE(f.t.dialogs.messages.size(), 1);

        f.t.autoBackup.backup().noteFailure(
            QStringLiteral("自動バックアップができませんでした。\nx"));
        f.window().tellBackupFailure();
        QCOMPARE(f.t.dialogs.messages.value(1),
            QStringLiteral("自動バックアップができませんでした。\nx"));
    }
};

QTEST_MAIN(tst_frmmain_backup)
#include "tst_frmmain_backup.moc"
