#include "program/Main.h"
#include "support/ScopedCurrentFolder.h"
#include "support/TestFiles.h"
#include "support/TestServices.h"
#include "support/WindowChecks.h"
#include "ui/init/frminit.h"
#include "ui/main/frmmain.h"
#include "ui/pickers/FolderList.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

QString currentFolder()
{
    return QDir::toNativeSeparators(QDir::currentPath());
}

QString withSeparator(const QString &folder)
{
    return folder + QDir::separator();
}

} // namespace

// Start-up: where the sibling program's folder comes from, what is stored, and what is shown.
class tst_main : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void porukaBesideProgram();
    void dialogCancelTakesProgramFolder_data();
    void dialogCancelTakesProgramFolder();
    void dialogRefusesWrongFolderThenTakesRightOne();
    void closedDialogDoesNotEndProgram();
    void storedFolderNeedsNoPoruka();
    void staleStoredFolderLooksAgain_data();
    void staleStoredFolderLooksAgain();
    void secondCopyTouchesNothing();
    void staleLockIsTakenOver();
    void lockIsReleasedWithMain();
    void failingLoadEndsBeforeAnyWindow();
    void folderChosenFromMenuIsCurrentAtNextMonth();
    void startClearsWhatAKilledRestoreLeftAndTellsABackupFailure();

private:
    // Runs script on the start-up folder dialog once it is shown modal. A dialog the script
    // leaves open is closed after a while, and the test fails.
    void onStartupDialog(std::function<void(frminit *)> script);
    bool dialogShown() const { return dialogShown_; }
    QString stored() const { return t_->settings.iniread("poruka", "folder"); }
    QString sibling(const QString &sub) const
    {
        return QDir::toNativeSeparators(work_->filePath(sub));
    }

    std::unique_ptr<TestServices> t_;
    std::unique_ptr<QTemporaryDir> work_;
    std::unique_ptr<QTimer> watcher_;
    bool dialogShown_ = false;
    std::unique_ptr<ScopedCurrentFolder> current_;
};

void tst_main::init()
{
    t_ = std::make_unique<TestServices>();
    work_ = std::make_unique<QTemporaryDir>();
    QVERIFY(work_->isValid());
    QVERIFY(QDir(work_->path()).mkpath("empty"));
    QVERIFY(QDir(work_->path()).mkpath("poruka"));
    TestFiles::write(work_->filePath("poruka/poruka.exe"));
    // The directory the program was started in.
    current_ = std::make_unique<ScopedCurrentFolder>(work_->filePath("empty"));
    QVERIFY(current_->entered());
    dialogShown_ = false;
}

void tst_main::cleanup()
{
    watcher_.reset();
    deleteWindowsOf<frminit>();
    current_.reset();
    t_.reset();
    work_.reset();
}

void tst_main::onStartupDialog(std::function<void(frminit *)> script)
{
    watcher_ = std::make_unique<QTimer>();
    watcher_->setInterval(10);
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    connect(watcher_.get(), &QTimer::timeout, this, [this, script, started] {
        auto *dialog = qobject_cast<frminit *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (!dialogShown_) {
            dialogShown_ = true;
            QVERIFY(dialog->isModal());
            script(dialog);
        } else if (started->elapsed() > 5000) {
            QTest::qFail("the start-up dialog stayed open", __FILE__, __LINE__);
            dialog->reject();
        }
    });
    watcher_->start();
}

// A start clears the work files and copies a killed restore left, and tells, once, an
// automatic backup's failure the program ended before telling.
void tst_main::startClearsWhatAKilledRestoreLeftAndTellsABackupFailure()
{
    t_->programFolder.write("poruka.exe", "");
    t_->programFolder.write("nikki/200211.mdb.restore", "half");
    t_->programFolder.write(".restore-Ab12Cd/200211.mdb", "copy");
    const QString failure = QStringLiteral("自動バックアップができませんでした。\n理由");
    t_->autoBackup.backup().noteFailure(failure);
    {
        AppServices services = t_->services();
        Main start(services);
        QVERIFY(start.run());
        QVERIFY(!t_->programFolder.exists("nikki/200211.mdb.restore"));
        QVERIFY(!t_->programFolder.exists(".restore-Ab12Cd"));
        QCOMPARE(t_->dialogs.messages, QStringList { failure });
    }
    AppServices services = t_->services();
    Main again(services);
    QVERIFY(again.run());
    QCOMPARE(t_->dialogs.messages, QStringList { failure });
}

void tst_main::porukaBesideProgram()
{
    t_->programFolder.write("poruka.exe", "");
    AppServices services = t_->services();
    Main start(services);
    onStartupDialog([](frminit *) {});

    QVERIFY(start.run());
    QVERIFY(!dialogShown());
    QCOMPARE(stored(), t_->programFolder.path());
    QCOMPARE(t_->selection.homefolder, t_->programFolder.path());
    QCOMPARE(t_->months.folder(), withSeparator(t_->programFolder.path()));
    QCOMPARE(currentFolder(), t_->programFolder.path());
    QVERIFY(start.window());
    QVERIFY(start.window()->isVisible());
    QVERIFY(t_->dialogs.messages.isEmpty());
}

void tst_main::dialogCancelTakesProgramFolder_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("cancel button") << false;
    QTest::newRow("close box acts as cancel") << true;
}

void tst_main::dialogCancelTakesProgramFolder()
{
    QFETCH(bool, closeBox);
    AppServices services = t_->services();
    Main start(services);
    onStartupDialog([closeBox](frminit *dialog) {
        if (closeBox)
            dialog->close();
        else
            QTest::mouseClick(dialog->findChild<QPushButton *>("cmdcancel"), Qt::LeftButton);
    });

    QVERIFY(start.run());
    QVERIFY(dialogShown());
    QCOMPARE(stored(), t_->programFolder.path());
    QCOMPARE(t_->months.folder(), withSeparator(t_->programFolder.path()));
    QCOMPARE(currentFolder(), t_->programFolder.path());
    QVERIFY(start.window()->isVisible());
}

void tst_main::dialogRefusesWrongFolderThenTakesRightOne()
{
    AppServices services = t_->services();
    Main start(services);
    QStringList messagesWhileOpen;
    bool stayedOpen = false;
    onStartupDialog([&](frminit *dialog) {
        auto *ok = dialog->findChild<QPushButton *>("cmdok");
        QTest::mouseClick(ok, Qt::LeftButton); // the start directory has no poruka.exe
        messagesWhileOpen = t_->dialogs.messages;
        stayedOpen = dialog->isVisible();
        QVERIFY(dialog->findChild<FolderList *>("Dir1")->setPath(work_->filePath("poruka")));
        QTest::mouseClick(ok, Qt::LeftButton);
    });

    QVERIFY(start.run());
    QVERIFY(dialogShown());
    QCOMPARE(messagesWhileOpen, QStringList { "ぽるかが入ってません。" });
    QVERIFY(stayedOpen);
    QCOMPARE(stored(), sibling("poruka"));
    QCOMPARE(t_->months.folder(), withSeparator(sibling("poruka")));
    QCOMPARE(currentFolder(), sibling("poruka"));
    QVERIFY(start.window()->isVisible());
}

void tst_main::closedDialogDoesNotEndProgram()
{
    QApplication::setQuitOnLastWindowClosed(true);
    AppServices services = t_->services();
    Main start(services);
    onStartupDialog([](frminit *dialog) { dialog->close(); });
    QVERIFY(start.run());
    QVERIFY(dialogShown());
    QVERIFY(QApplication::quitOnLastWindowClosed());

    // The event loop runs on with the main window: the dialog was not the program's last window.
    QTimer::singleShot(300, [] { QCoreApplication::exit(7); });
    QCOMPARE(QApplication::exec(), 7);
    QVERIFY(start.window()->isVisible());
}

void tst_main::storedFolderNeedsNoPoruka()
{
    // Stored earlier; poruka.exe has gone since. The stored folder is used as it is.
    QVERIFY(t_->settings.iniwrite("poruka", "folder", sibling("empty")) != 0);
    AppServices services = t_->services();
    Main start(services);
    onStartupDialog([](frminit *) {});

    QVERIFY(start.run());
    QVERIFY(!dialogShown());
    QCOMPARE(stored(), sibling("empty"));
    QCOMPARE(t_->months.folder(), withSeparator(sibling("empty")));
    QCOMPARE(currentFolder(), sibling("empty"));
    QVERIFY(t_->dialogs.messages.isEmpty());
}

void tst_main::staleStoredFolderLooksAgain_data()
{
    QTest::addColumn<bool>("porukaBeside");
    QTest::newRow("poruka.exe beside the program") << true;
    QTest::newRow("asks the user") << false;
}

void tst_main::staleStoredFolderLooksAgain()
{
    QFETCH(bool, porukaBeside);
    const QString gone = sibling("removed");
    QVERIFY(t_->settings.iniwrite("poruka", "folder", gone) != 0);
    if (porukaBeside)
        t_->programFolder.write("poruka.exe", "");
    AppServices services = t_->services();
    Main start(services);
    onStartupDialog([this](frminit *dialog) {
        QVERIFY(dialog->findChild<FolderList *>("Dir1")->setPath(work_->filePath("poruka")));
        QTest::mouseClick(dialog->findChild<QPushButton *>("cmdok"), Qt::LeftButton);
    });

    QVERIFY(start.run());
    // The failure is shown with its number and description, and start-up goes on.
    QCOMPARE(t_->dialogs.messages.size(), 1);
    QVERIFY(t_->dialogs.messages.at(0).contains("76"));
    QVERIFY(t_->dialogs.messages.at(0).contains(gone));
    QCOMPARE(t_->system.endCalls, 0);
    QCOMPARE(dialogShown(), !porukaBeside);
    const QString expected = porukaBeside ? t_->programFolder.path() : sibling("poruka");
    QCOMPARE(stored(), expected);
    QCOMPARE(currentFolder(), expected);
    QCOMPARE(t_->months.folder(), withSeparator(expected));
    QVERIFY(start.window()->isVisible());
}

void tst_main::secondCopyTouchesNothing()
{
    t_->programFolder.write("poruka.exe", "");
    QLockFile first(t_->programFolder.filePath(Main::lockFileName()));
    QVERIFY(first.tryLock(0));
    const QStringList before
        = QDir(t_->programFolder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    AppServices services = t_->services();
    Main second(services);
    QVERIFY(!second.run());

    QCOMPARE(t_->dialogs.messages, QStringList { Main::alreadyRunningMessage() });
    QVERIFY(!second.window());
    QCOMPARE(
        QDir(t_->programFolder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QCOMPARE(t_->months.folder(), QString());
    QCOMPARE(currentFolder(), sibling("empty"));
    QVERIFY(first.isLocked());
}

void tst_main::staleLockIsTakenOver()
{
    // A lock left by a run that crashed: its process is gone (another boot).
    QProcess gone;
#ifdef Q_OS_WIN
    gone.start(QStringLiteral("cmd.exe"), { QStringLiteral("/c"), QStringLiteral("exit") });
#else
    gone.start(QStringLiteral("true"));
#endif
    QVERIFY(gone.waitForStarted());
    const qint64 pid = gone.processId();
    QVERIFY(gone.waitForFinished());
    t_->programFolder.write(Main::lockFileName(),
        QByteArray::number(pid) + "\nlarkpage\n" + QSysInfo::machineHostName().toUtf8() + '\n'
            + QSysInfo::machineUniqueId() + "\nan-earlier-boot\n");
    t_->programFolder.write("poruka.exe", "");

    AppServices services = t_->services();
    Main start(services);
    QVERIFY(start.run());
    QVERIFY(t_->dialogs.messages.isEmpty());
    QVERIFY(start.window()->isVisible());
    // The lock is ours now.
    QLockFile other(t_->programFolder.filePath(Main::lockFileName()));
    QVERIFY(!other.tryLock(0));
}

void tst_main::lockIsReleasedWithMain()
{
    t_->programFolder.write("poruka.exe", "");
    AppServices services = t_->services();
    {
        Main start(services);
        QVERIFY(start.run());
        QVERIFY(t_->programFolder.exists(Main::lockFileName()));
    }
    QVERIFY(!t_->programFolder.exists(Main::lockFileName()));
    Main again(services);
    QVERIFY(again.run());
    QVERIFY(t_->dialogs.messages.isEmpty());
}

void tst_main::failingLoadEndsBeforeAnyWindow()
{
    t_->programFolder.write("poruka.exe", "");
    // A file where the month files' folder belongs: the main window's load cannot make it.
    t_->programFolder.write("nikki", "not a folder");
    AppServices services = t_->services();
    Main start(services);

    QVERIFY(!start.run());
    QCOMPARE(t_->system.endCalls, 1);
    QCOMPARE(t_->dialogs.messages.size(), 1);
    QVERIFY(t_->dialogs.messages.at(0).startsWith(QStringLiteral("実行時エラー '")));
    QVERIFY(!start.window() || !start.window()->isVisible());
}

void tst_main::folderChosenFromMenuIsCurrentAtNextMonth()
{
    t_->programFolder.write("poruka.exe", "");
    AppServices services = t_->services();
    Main start(services);
    QVERIFY(start.run());
    frmmain *window = start.window();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    window->findChild<QAction *>("mnuporuka")->trigger();
    frminit *dialog = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<frminit *>(widget); found && found->isVisible())
            dialog = found;
    }
    QVERIFY(dialog);
    QVERIFY(!dialog->isModal());
    QVERIFY(dialog->findChild<FolderList *>("Dir1")->setPath(work_->filePath("poruka")));
    QTest::mouseClick(dialog->findChild<QPushButton *>("cmdok"), Qt::LeftButton);

    QCOMPARE(stored(), sibling("poruka"));
    QCOMPARE(t_->selection.homefolder, sibling("poruka"));
    // Not yet current: the grid is not filled again at once.
    QVERIFY(QDir::setCurrent(work_->filePath("empty")));
    QTest::mouseClick(window->findChild<QWidget *>("lbladdmonth"), Qt::LeftButton);
    QCOMPARE(currentFolder(), sibling("poruka"));
    // The component keeps its start-up folder until the next start.
    QCOMPARE(t_->months.folder(), withSeparator(t_->programFolder.path()));
}

QTEST_MAIN(tst_main)
#include "tst_main.moc"
