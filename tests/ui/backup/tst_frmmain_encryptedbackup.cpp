/*
 * Drives the main window with scripted dialog answers to check password-protected backups: writing
 * one by hand, restoring one, and setting the password for the automatic ones. In those tests the
 * answers are queued before the menu item is triggered, because the command takes them as it runs,
 * and the prompts and messages the fixture recorded are compared afterwards. The last two tests
 * leave the fixture out and run the real password dialogs, working their widgets from a handler
 * registered before the call that shows them.
 */
#include "../main/MainWindowFixture.h"
#include "backup/AutoBackupPassword.h"
#include "backup/BackupContents.h"
#include "backup/BackupWriter.h"
#include "backup/ZipArchive.h"
#include "storage/DateKey.h"
#include "support/NextModal.h"
#include "support/TestFiles.h"
#include "ui/backup/frmrestore.h"
#include "ui/dialogs/QtDialogs.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// The expected zip names carry this date as 20021105, so changing it means changing those names
// too.
const QDate Today(2002, 11, 5);
// At 11 characters it meets the new-password dialog's minimum of eight. It is partly kana and
// kanji, so it has to be turned into UTF-8 before a file's bytes can be searched for it.
const QString Password = u"春はあけぼの-2002"_s;

// Goes through the entries by index and gives up at the first one that is not encrypted; the names
// serve only to count them.
bool allEncrypted(const QString &zip)
{
    const ZipArchive archive = ZipArchive::openForReading(zip);
    const int count = int(archive.rawNames().size());
    for (int i = 0; i < count; ++i) {
        if (!archive.encrypted(i))
            return false;
    }
    // An archive without entries passes through the loop untouched, so it is refused here;
    // otherwise an empty zip would count as encrypted.
    return count > 0;
}

// Finds the dialog by object name among the main window's children. Null means there is none,
// which the cancelled restore relies on.
frmrestore *restoreDialog(MainWindowFixture &f)
{
    return f.window().findChild<frmrestore *>(u"frmrestore"_s);
}

} // namespace

class tst_frmmain_encryptedbackup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // バックアップ… asks for an optional password after the folder; with one the zip is
    // encrypted and the message says so; cancelling it writes nothing.
    void backupWithAPassword()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        f.type(u"今日の日記"_s);
        QTemporaryDir target;
        // Folder first, then password: the queue follows the order in which the command asks.
        f.t.dialogs.nextFolder(target.path());
        f.t.dialogs.nextPassword(Password);
        f.trigger(u"mnubackup"_s);

        // The name holds the fixture clock's time down to the second: 09:03:07 becomes 090307.
        const QString zip = QDir(target.path()).filePath("larkpage-backup-20021105-090307.zip");
        QCOMPARE(f.t.dialogs.newPasswordDialogs.size(), 1);
        QVERIFY(f.t.dialogs.newPasswordDialogs.first().contains(u"AES-256"_s));
        QCOMPARE(f.t.dialogs.messages,
            QStringList { u"バックアップしました。\n"_s + QDir::toNativeSeparators(zip)
                + u"\n中の日記はパスワードで暗号化してあります。"_s });
        QVERIFY(allEncrypted(zip));
        // Reading the month back with the same password shows that the zip can be opened again,
        // which the encryption flags alone do not.
        QCOMPARE(BackupContents::open(zip, f.t.monthFiles, Password).months().size(), 1);

        // With the clock at 10:00:00 a second backup would get a name of its own, so a file
        // written despite the cancel would raise the count to two instead of replacing the first.
        f.t.clock.pin(QDateTime(Today, QTime(10, 0, 0)));
        f.t.dialogs.nextFolder(target.path());
        // No value means the password dialog was cancelled. An empty string is a different answer:
        // no password.
        f.t.dialogs.nextPassword(std::nullopt);
        f.trigger(u"mnubackup"_s);
        QCOMPARE(QDir(target.path()).entryList(QDir::Files).size(), 1);
        QCOMPARE(f.t.dialogs.messages.size(), 1);
        // Shows that the second run did get as far as the password; had it stopped after the
        // folder, the cancel would still be queued.
        QVERIFY(f.t.dialogs.allAnswersUsed());
    }

    // Restoring an encrypted backup asks for its password; a wrong one is said to be wrong
    // and asked for again; the right one opens the restore dialog and the month comes back.
    void restoreAsksForThePassword()
    {
        MainWindowFixture f;
        f.storeRow(Today, u"バックアップの時の今日"_s);
        QTemporaryDir target;
        const QString zip = BackupWriter(f.t.monthFiles, BackupNames::Maker::User, Password)
                                .write(target.path(), f.t.clock.now())
                                .path;
        // The day is stored again after the zip is written, so the month file and the backup
        // differ. Without this the final comparison would hold even if nothing were restored.
        f.storeRow(Today, u"あとで消した"_s);
        QVERIFY(f.start());
        f.t.dialogs.nextFile(zip);
        // Two answers for one trigger: the wrong password makes the command ask again, and the
        // second answer is used up by that.
        f.t.dialogs.nextPassword(u"違うパスワードです"_s);
        f.t.dialogs.nextPassword(Password);
        f.trigger(u"mnurestore"_s);

        // Both prompts name the file, but only the second begins by saying that the password was
        // wrong.
        QCOMPARE(f.t.dialogs.passwordDialogs,
            (QStringList {
                u"このバックアップにはパスワードが付いています。\n%1\n\nパスワードを入れてください。"_s
                    .arg(QDir::toNativeSeparators(zip)),
                u"パスワードが違います。\n%1\n\nパスワードを入れてください。"_s.arg(
                    QDir::toNativeSeparators(zip)) }));
        // The dialog is still there after the trigger has returned, so it can be worked directly
        // here, without a handler for a modal window.
        frmrestore *dialog = restoreDialog(f);
        QVERIFY(dialog);
        auto *list = dialog->findChild<QTreeWidget *>(u"lstmonths"_s);
        QCOMPARE(list->topLevelItemCount(), 1);
        list->topLevelItem(0)->setCheckState(0, Qt::Checked);
        // Queued before the click, since the question comes up while the click is being handled.
        f.t.dialogs.nextYesNo(true); // today's text is replaced
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"cmdrestore"_s), Qt::LeftButton);
        QCOMPARE(f.storedRow(Today), std::optional<QString>(u"バックアップの時の今日"_s));
    }

    // Cancelling the password leaves everything as it was: no dialog, no message.
    void restoreCancelledAtThePassword()
    {
        MainWindowFixture f;
        f.storeRow(Today, u"今日"_s);
        QTemporaryDir target;
        const QString zip = BackupWriter(f.t.monthFiles, BackupNames::Maker::User, Password)
                                .write(target.path(), f.t.clock.now())
                                .path;
        QVERIFY(f.start());
        f.t.dialogs.nextFile(zip);
        f.t.dialogs.nextPassword(std::nullopt);
        f.trigger(u"mnurestore"_s);
        // One prompt only: a cancel ends the command, where a wrong password would have led to
        // another prompt.
        QCOMPARE(f.t.dialogs.passwordDialogs.size(), 1);
        QVERIFY(!restoreDialog(f));
        QVERIFY(f.t.dialogs.messages.isEmpty());
    }

    // The last item of 設定 sets the automatic backups' password (kept in the secret store, not in
    // larkpage.ini); the next automatic backup is encrypted with it; an empty one removes it.
    void automaticBackupPasswordFromTheMenu()
    {
        MainWindowFixture f;
        f.t.autoBackup.setEnabled(true);
        QVERIFY(f.start());
        QMenu *settings = f.window().findChild<QMenu *>(u"mnusettei"_s);
        QAction *item = f.window().findChild<QAction *>(u"mnuautopassword"_s);
        QVERIFY(item);
        QCOMPARE(settings->actions().last(), item);
        QCOMPARE(item->text(), u"自動バックアップのパスワード…"_s);

        f.t.dialogs.nextPassword(Password);
        f.trigger(u"mnuautopassword"_s);
        QCOMPARE(f.t.dialogs.messages.last(),
            u"これからの自動バックアップをパスワードで暗号化します。"_s);
        // Only the values are compared, so the test does not depend on the key the password is
        // kept under. The store must hold this one and nothing else.
        QCOMPARE(f.t.secrets.kept.values(), QStringList { Password });
        QVERIFY(!TestFiles::read(f.t.settings.filePath()).contains(Password.toUtf8()));

        f.type(u"朝"_s);
        // Leaving the day saves what was typed and sets off the automatic backup. The wait has to
        // come before the zip is opened, or the file might not be finished.
        f.window().moveTo(Today.addDays(1));
        f.t.autoBackup.wait();
        const QString zip = f.t.programFolder.filePath("backup/auto-20021105-090307.zip");
        QVERIFY(allEncrypted(zip));
        QCOMPARE(BackupContents::open(zip, f.t.monthFiles, Password).months().size(), 1);

        // An empty answer removes the password, whereas a cancel would be passed as no value at
        // all.
        f.t.dialogs.nextPassword(QString());
        f.trigger(u"mnuautopassword"_s);
        QVERIFY(f.t.dialogs.newPasswordDialogs.last().startsWith(
            u"いまは自動バックアップにパスワードが付いています。"_s));
        QVERIFY(f.t.secrets.kept.isEmpty());
        // A fresh object over the same settings and secret store, so the answer comes from what is
        // stored and not from something the window remembers.
        QVERIFY(!AutoBackupPassword(f.t.settings, f.t.secrets).isSet());

        // A store that refuses: said so, and nothing set.
        f.t.secrets.refuse = true;
        f.t.dialogs.nextPassword(Password);
        f.trigger(u"mnuautopassword"_s);
        QVERIFY(f.t.dialogs.messages.last().startsWith(
            u"自動バックアップのパスワードを変えられませんでした。"_s));
        QVERIFY(!AutoBackupPassword(f.t.settings, f.t.secrets).isSet());
    }

    // The real password dialog: the rule is shown, OK waits until the two boxes agree and meet
    // it (or are both empty), and what is wrong is said once the confirmation is typed.
    void newPasswordDialog()
    {
        QtDialogs dialogs;
        QString problemSeen;
        // Starts as true so that the check after the dialog fails if the handler never ran.
        bool okWhileShort = true;
        // Registered before askNewPassword is called, because that call returns only once the
        // dialog is closed; the click at the end of the handler closes it.
        onNextModal("PasswordDialog", [&](QWidget *dialog) {
            auto *password = dialog->findChild<QLineEdit *>(u"txtpassword"_s);
            auto *confirm = dialog->findChild<QLineEdit *>(u"txtconfirm"_s);
            auto *ok = dialog->findChild<QPushButton *>(u"cmdok"_s);
            auto *problem = dialog->findChild<QLabel *>(u"lblproblem"_s);
            QCOMPARE(password->echoMode(), QLineEdit::Password);
            QCOMPARE(confirm->echoMode(), QLineEdit::Password);
            QCOMPARE(dialog->findChild<QLabel *>(u"lblrule"_s)->text(),
                u"パスワードは8文字以上です。付けないときは空のままにします。"_s);
            QVERIFY(ok->isEnabled()); // both empty: no password
            // Five characters in both boxes: they agree, so the length is the only thing left to
            // complain about.
            QTest::keyClicks(password, u"short"_s);
            QTest::keyClicks(confirm, u"short"_s);
            okWhileShort = ok->isEnabled();
            problemSeen = problem->text();
            // The first box now holds the 12 characters of short-enough while the second still
            // holds short, so the complaint changes from the length to the mismatch.
            QTest::keyClicks(password, u"-enough"_s);
            QVERIFY(!ok->isEnabled());
            QCOMPARE(problem->text(), u"確認のパスワードが一致しません。"_s);
            QTest::keyClicks(confirm, u"-enough"_s);
            QVERIFY(ok->isEnabled());
            QCOMPARE(problem->text(), QString());
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        QString chosen;
        QVERIFY(dialogs.askNewPassword(nullptr, u"説明"_s, chosen));
        QCOMPARE(chosen, u"short-enough"_s);
        QVERIFY(!okWhileShort);
        QCOMPARE(problemSeen, u"パスワードは8文字以上にしてください。"_s);

        // Cancel gives nothing back.
        onNextModal("PasswordDialog", [](QWidget *dialog) {
            QTest::keyClicks(dialog->findChild<QLineEdit *>(u"txtpassword"_s), u"whatever1"_s);
            QTest::mouseClick(dialog->findChild<QPushButton *>(u"cmdcancel"_s), Qt::LeftButton);
        });
        // Starts with a text of its own, so that anything a cancelled dialog wrote into it would
        // show.
        QString untouched = u"before"_s;
        QVERIFY(!dialogs.askNewPassword(nullptr, u"説明"_s, untouched));
        QCOMPARE(untouched, u"before"_s);
    }

    // The dialog for an existing password has one box and takes any text.
    void existingPasswordDialog()
    {
        QtDialogs dialogs;
        onNextModal("PasswordDialog", [](QWidget *dialog) {
            QVERIFY(!dialog->findChild<QLineEdit *>(u"txtconfirm"_s));
            QCOMPARE(dialog->findChild<QLabel *>(u"lbltext"_s)->text(),
                u"パスワードを入れてください。"_s);
            auto *ok = dialog->findChild<QPushButton *>(u"cmdok"_s);
            QVERIFY(!ok->isEnabled());
            // Three characters are enough here: the minimum of eight applies when a password is
            // chosen, not when an existing one is entered.
            QTest::keyClicks(dialog->findChild<QLineEdit *>(u"txtpassword"_s), u"abc"_s);
            QVERIFY(ok->isEnabled());
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        QString given;
        QVERIFY(dialogs.askPassword(nullptr, u"パスワードを入れてください。"_s, given));
        QCOMPARE(given, u"abc"_s);
    }
};

// The include below is needed because the class with Q_OBJECT is declared in a source file, so its
// moc output has to be compiled along with it.
QTEST_MAIN(tst_frmmain_encryptedbackup)
#include "tst_frmmain_encryptedbackup.moc"
