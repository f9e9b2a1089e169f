#include "support/ScopedCurrentFolder.h"
#include "support/TestFiles.h"
#include "support/TestServices.h"
#include "support/WindowChecks.h"
#include "ui/init/frminit.h"
#include "ui/pickers/DriveList.h"
#include "ui/pickers/FolderList.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The folder dialog on its own: at start-up (modal, no folder known yet) and from the menu.
class tst_frminit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void layout_data();
    void layout();
    void startsAtCurrentDirectory_data();
    void startsAtCurrentDirectory();
    void okTakesOpenFolderHoldingPoruka_data();
    void okTakesOpenFolderHoldingPoruka();
    void okLooksAtOpenFolderNotHighlightedRow();
    void cancelAtStartupTakesProgramFolder_data();
    void cancelAtStartupTakesProgramFolder();
    void fromMenuCancelChangesNothing();
    void fromMenuOkStoresWithoutTellingComponent();
    void driveAndFolderListsKeepToOneVolume();

private:
    QString sibling(const QString &sub) const
    {
        return QDir::toNativeSeparators(work_->filePath(sub));
    }
    QString storedFolder(TestServices &t) const { return t.settings.iniread("poruka", "folder"); }

    std::unique_ptr<TestServices> t_;
    std::unique_ptr<QTemporaryDir> work_; // folders to choose from
    std::unique_ptr<ScopedCurrentFolder> current_; // work_/empty
};

void tst_frminit::init()
{
    t_ = std::make_unique<TestServices>();
    work_ = std::make_unique<QTemporaryDir>();
    QVERIFY(work_->isValid());
    QDir dir(work_->path());
    QVERIFY(dir.mkpath("empty"));
    QVERIFY(dir.mkpath("poruka/sub"));
    TestFiles::write(work_->filePath("poruka/poruka.exe"));
    QVERIFY(dir.mkpath("folderonly/poruka.exe"));
    QVERIFY(dir.mkpath("hidden"));
    TestFiles::write(work_->filePath("hidden/.poruka.exe"));
    current_ = std::make_unique<ScopedCurrentFolder>(work_->filePath("empty"));
    QVERIFY(current_->entered());
}

void tst_frminit::cleanup()
{
    current_.reset();
    t_.reset();
    work_.reset();
}

void tst_frminit::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    // Twips at 15 to a pixel.
    QTest::newRow("Label1") << "Label1" << QRect(8, 8, 369, 33)
                            << "ぽるかが入っていたら、そのフォルダーを指定してください。";
    QTest::newRow("Drive1") << "Drive1" << QRect(16, 56, 193, 20) << "";
    QTest::newRow("Dir1") << "Dir1" << QRect(16, 80, 377, 202) << "";
    QTest::newRow("cmdok") << "cmdok" << QRect(56, 296, 89, 25) << "ＯＫ";
    QTest::newRow("cmdcancel") << "cmdcancel" << QRect(168, 296, 89, 25) << "キャンセル";
}

void tst_frminit::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    AppServices services = t_->services();
    frminit dialog(services, true);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("ぽるかは、どこ？"));
    QCOMPARE(dialog.size(), QSize(405, 325));
    verifyFixedWindow(dialog);

    verifyControl(dialog, name, geometry, text);
}

void tst_frminit::startsAtCurrentDirectory_data()
{
    QTest::addColumn<bool>("atStartup");
    QTest::addColumn<QString>("current");
    QTest::newRow("at start-up: where the program was started") << true << "empty";
    // From the menu: whatever is current then, the template folder after a template command.
    QTest::newRow("from the menu: the current directory of the moment") << false << "poruka/sub";
}

void tst_frminit::startsAtCurrentDirectory()
{
    QFETCH(bool, atStartup);
    QFETCH(QString, current);
    const ScopedCurrentFolder moment(work_->filePath(current));
    QVERIFY(moment.entered());
    AppServices services = t_->services();
    frminit dialog(services, atStartup);
    QCOMPARE(dialog.findChild<FolderList *>("Dir1")->path(), sibling(current));
    const auto *drive = dialog.findChild<DriveList *>("Drive1");
    QCOMPARE(drive->drive(), Drives::rootOf(drive->volumes(), work_->path()));
}

void tst_frminit::okTakesOpenFolderHoldingPoruka_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("holds poruka.exe") << "poruka" << true;
    QTest::newRow("without it") << "empty" << false;
    QTest::newRow("poruka.exe is a folder") << "folderonly" << false;
    QTest::newRow("only a hidden one") << "hidden" << false;
}

void tst_frminit::okTakesOpenFolderHoldingPoruka()
{
    QFETCH(QString, folder);
    QFETCH(bool, accepted);
    AppServices services = t_->services();
    frminit dialog(services, true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.findChild<FolderList *>("Dir1")->setPath(work_->filePath(folder)));

    QTest::mouseClick(dialog.findChild<QPushButton *>("cmdok"), Qt::LeftButton);

    if (accepted) {
        QVERIFY(t_->dialogs.messages.isEmpty());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(t_->selection.homefolder, sibling(folder));
        QCOMPARE(storedFolder(*t_), sibling(folder));
    } else {
        QCOMPARE(t_->dialogs.messages, QStringList { "ぽるかが入ってません。" });
        QVERIFY(dialog.isVisible());
        QCOMPARE(t_->selection.homefolder, QString());
        QVERIFY(!QFile::exists(t_->settings.filePath()));
    }
}

void tst_frminit::okLooksAtOpenFolderNotHighlightedRow()
{
    AppServices services = t_->services();
    frminit dialog(services, true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *dir = dialog.findChild<FolderList *>("Dir1");
    QVERIFY(dir->setPath(work_->path()));
    // "poruka" is highlighted, not opened.
    for (int row = dir->openRow() + 1; row < dir->count(); ++row) {
        if (dir->item(row)->text() == "poruka")
            dir->setCurrentRow(row);
    }
    QCOMPARE(dir->currentItem()->text(), QStringLiteral("poruka"));

    QTest::mouseClick(dialog.findChild<QPushButton *>("cmdok"), Qt::LeftButton);
    QCOMPARE(t_->dialogs.messages, QStringList { "ぽるかが入ってません。" });
    QVERIFY(dialog.isVisible());

    // Opened with Enter, it is taken.
    QTest::keyClick(dir, Qt::Key_Return);
    QTest::mouseClick(dialog.findChild<QPushButton *>("cmdok"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(storedFolder(*t_), sibling("poruka"));
}

void tst_frminit::cancelAtStartupTakesProgramFolder_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel button") << "button";
    QTest::newRow("escape key") << "escape";
    QTest::newRow("close box") << "close";
}

void tst_frminit::cancelAtStartupTakesProgramFolder()
{
    QFETCH(QString, how);
    AppServices services = t_->services();
    frminit dialog(services, true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (how == "button")
        QTest::mouseClick(dialog.findChild<QPushButton *>("cmdcancel"), Qt::LeftButton);
    else if (how == "escape")
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        QVERIFY(dialog.close());

    QVERIFY(!dialog.isVisible());
    QCOMPARE(t_->selection.homefolder, t_->programFolder.path());
    QCOMPARE(storedFolder(*t_), t_->programFolder.path());
    QVERIFY(t_->dialogs.messages.isEmpty());
}

void tst_frminit::fromMenuCancelChangesNothing()
{
    QVERIFY(t_->settings.iniwrite("poruka", "folder", sibling("poruka")) != 0);
    t_->selection.homefolder = sibling("poruka");
    const QByteArray before = t_->programFolder.read("larkpage.ini");
    AppServices services = t_->services();
    QPointer<frminit> dialog = new frminit(services, false);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));

    QTest::mouseClick(dialog->findChild<QPushButton *>("cmdcancel"), Qt::LeftButton);
    // Modeless, the dialog goes away when closed.
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(t_->selection.homefolder, sibling("poruka"));
    QCOMPARE(t_->programFolder.read("larkpage.ini"), before);
}

void tst_frminit::fromMenuOkStoresWithoutTellingComponent()
{
    t_->selection.homefolder = sibling("empty");
    t_->months.SetFolder(sibling("empty") + QDir::separator());
    QVERIFY(QDir(work_->path()).mkpath("other"));
    TestFiles::write(work_->filePath("other/poruka.exe"));
    AppServices services = t_->services();
    QPointer<frminit> dialog = new frminit(services, false);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY(dialog->findChild<FolderList *>("Dir1")->setPath(work_->filePath("other")));

    QTest::mouseClick(dialog->findChild<QPushButton *>("cmdok"), Qt::LeftButton);
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(t_->selection.homefolder, sibling("other"));
    QCOMPARE(storedFolder(*t_), sibling("other"));
    // The component keeps the folder of start-up; it is told only by Main.
    QCOMPARE(t_->months.folder(), sibling("empty") + QDir::separator());
}

void tst_frminit::driveAndFolderListsKeepToOneVolume()
{
    AppServices services = t_->services();
    frminit dialog(services, true);
    auto *drive = dialog.findChild<DriveList *>("Drive1");
    auto *dir = dialog.findChild<FolderList *>("Dir1");
    const QList<Drives::Volume> volumes { { QDir::toNativeSeparators(QDir::rootPath()), "", true },
        { sibling("poruka"), "", true }, { sibling("gone"), "", true } };
    drive->setVolumes(volumes);

    // Choosing a volume opens its root.
    QVERIFY(drive->setDrive(sibling("poruka")));
    QCOMPARE(dir->path(), sibling("poruka"));
    // Opening a folder on another volume shows that volume.
    QVERIFY(dir->setPath(work_->filePath("empty")));
    QCOMPARE(drive->drive(), QDir::toNativeSeparators(QDir::rootPath()));
    // Opening a folder on the same volume leaves the choice alone.
    QVERIFY(dir->setPath(work_->filePath("poruka/sub")));
    QCOMPARE(drive->drive(), sibling("poruka"));
    QCOMPARE(dir->path(), sibling("poruka/sub"));
    // A volume that cannot be read leaves both where they were.
    QVERIFY(!drive->setDrive(sibling("gone")));
    QCOMPARE(drive->drive(), sibling("poruka"));
    QCOMPARE(dir->path(), sibling("poruka/sub"));
}

QTEST_MAIN(tst_frminit)
#include "tst_frminit.moc"
