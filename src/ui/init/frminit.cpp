#include "ui/init/frminit.h"

#include "app/SelectionState.h"
#include "app/SiblingProgram.h"
#include "app/ini.h"
#include "platform/Drives.h"
#include "platform/ProgramFolder.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/FontFaces.h"
#include "ui/Twips.h"
#include "ui/pickers/DriveList.h"
#include "ui/pickers/FolderList.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

frminit::frminit(AppServices &services, bool atStartup, QWidget *parent)
    : QDialog(parent)
    , services_(services)
{
    setObjectName(QStringLiteral("frminit"));
    setWindowTitle(QStringLiteral("ぽるかは、どこ？"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
        | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    if (!atStartup)
        setAttribute(Qt::WA_DeleteOnClose);
    setFont(FontFaces::font(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    setFixedSize(twips(6075), twips(4875));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twipsRect(120, 120, 5535, 495));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setWordWrap(true);

    Drive1 = new DriveList(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setGeometry(twipsRect(240, 840, 2895, 300));

    Dir1 = new FolderList(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setGeometry(twipsRect(240, 1200, 5655, 3030));

    cmdok = new QPushButton(QStringLiteral("ＯＫ"), this);
    cmdok->setObjectName(QStringLiteral("cmdok"));
    cmdok->setGeometry(twipsRect(840, 4440, 1335, 375));

    cmdcancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdcancel->setObjectName(QStringLiteral("cmdcancel"));
    cmdcancel->setGeometry(twipsRect(2520, 4440, 1335, 375));

    connect(cmdok, &QPushButton::clicked, this, &frminit::cmdok_Click);
    connect(cmdcancel, &QPushButton::clicked, this, &frminit::cmdcancel_Click);
    // The two lists keep to one volume: a drive chosen opens its root, a folder opened in
    // another volume shows that volume.
    connect(Drive1, &DriveList::driveChanged, this, &frminit::Drive1_Change);
    connect(Dir1, &FolderList::pathChanged, Drive1,
        [this](const QString &folder) { Drive1->setDrive(folder); });

    // Load: both lists start at the process's current drive and directory.
    Label1->setText(QStringLiteral("ぽるかが入っていたら、そのフォルダーを指定してください。"));
    Dir1->setPath(QDir::currentPath());
    Drive1->setDrive(Dir1->path());
    Dir1->setFocus();

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void frminit::Drive1_Change(const QString &root)
{
    if (Drives::holds(root, Dir1->path()))
        return;
    // A volume whose root cannot be listed leaves both lists where they were.
    if (!Dir1->setPath(root))
        Drive1->setDrive(Dir1->path());
}

void frminit::cmdok_Click()
{
    const QString folder = Dir1->path();
    if (!SiblingProgram::isIn(folder)) {
        services_.dialogs.message(this, QStringLiteral("ぽるかが入ってません。"));
        return;
    }
    // A folder that cannot be stored is used for this run; the next start asks again.
    static_cast<void>(services_.settings.iniwrite(SettingsKeys::PorukaFolder, folder));
    services_.selection.homefolder = folder;
    accept();
}

void frminit::cmdcancel_Click()
{
    if (services_.selection.homefolder.isEmpty()) {
        services_.selection.homefolder = services_.folder.path();
        // As after OK: used for this run even when it cannot be stored.
        static_cast<void>(services_.settings.iniwrite(
            SettingsKeys::PorukaFolder, services_.selection.homefolder));
    }
    QDialog::reject();
}

// Esc and the close box: without a folder start-up could not go on, so they act as Cancel.
void frminit::reject()
{
    cmdcancel_Click();
}
