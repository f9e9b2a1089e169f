#include "ui/pages/frmhistory.h"

#include "app/ini.h"
#include "diary/ProgramFiles.h"
#include "pages/ChangedFileScan.h"
#include "pages/HistoryPageWriter.h"
#include "pages/HistorySettings.h"
#include "pages/PageMerge.h"
#include "platform/Drives.h"
#include "platform/SystemActions.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/FontFaces.h"
#include "ui/ErrorBoundary.h"
#include "ui/Twips.h"
#include "ui/VerticalCaptionButton.h"
#include "ui/pages/ScanProgress.h"
#include "ui/pickers/DriveList.h"
#include "ui/pickers/FileList.h"
#include "ui/pickers/FolderList.h"

#include <QDir>
#include <QFont>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>

namespace {

template <typename Widget> Widget *place(Widget *widget, const char *name, const QRect &geometry)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

} // namespace

frmhistory::frmhistory(AppServices &services, std::function<void()> saveMainEntry, QWidget *parent)
    : QMainWindow(parent)
    , services_(services)
    , saveMainEntry_(std::move(saveMainEntry))
{
    // A fixed window without minimise and maximise buttons, kept out of the task bar. It
    // still counts as one of the program's windows: the program ends when the last one closes.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_QuitOnClose, true);
    setAttribute(Qt::WA_MacAlwaysShowToolWindow, true);
    setObjectName(QStringLiteral("frmhistory"));
    setWindowTitle(QStringLiteral("変更履歴作成"));

    mnuscan = menuBar()->addAction(QStringLiteral("検索"));
    mnuscan->setObjectName(QStringLiteral("mnuscan"));
    mnucrt = menuBar()->addAction(QStringLiteral("作成"));
    mnucrt->setObjectName(QStringLiteral("mnucrt"));
    mnuedit = menuBar()->addAction(QStringLiteral("スタイル変更"));
    mnuedit->setObjectName(QStringLiteral("mnuedit"));
    mnuend = menuBar()->addAction(QStringLiteral("終了"));
    mnuend->setObjectName(QStringLiteral("mnuend"));

    // The documented size is the client area below the menu bar.
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(twips(9600), twips(6240));
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    const QFont buttonFont = FontFaces::font(QStringLiteral("@ＭＳ Ｐゴシック"), 9);
    const QFont gothic = FontFaces::font(QStringLiteral("ＭＳ ゴシック"), 9);
    const QFont mincho = FontFaces::font(QStringLiteral("ＭＳ 明朝"), 11.25);

    // In the form's order.
    lstbun = place(new QListWidget(client), "lstbun", twipsRect(3840, 2400, 5655, 1140));
    lstext = place(new QListWidget(client), "lstext", twipsRect(3120, 2400, 615, 1140));
    // The two narrow buttons carry their captions in a vertical-writing face: down their length.
    Command2 = place(new VerticalCaptionButton(QStringLiteral("＞∥"), client), "Command2",
        twipsRect(3960, 1920, 255, 375));
    Command2->setFont(buttonFont);
    Command1 = place(new VerticalCaptionButton(QStringLiteral("∥＜"), client), "Command1",
        twipsRect(3480, 1920, 255, 375));
    Command1->setFont(buttonFont);
    txtbun = place(new QLineEdit(client), "txtbun", twipsRect(5160, 1560, 4335, 270));
    txtext2 = place(new QLineEdit(client), "txtext2", twipsRect(3120, 1560, 615, 270));
    txtext = place(new QLineEdit(client), "txtext", twipsRect(3960, 1200, 3975, 270));
    txtext->setFont(gothic);
    File1 = place(new FileList(client), "File1", twipsRect(0, 4080, 2295, 1710));
    File1->setPattern(QStringLiteral("*.htm;*.html"));
    txtdate = place(new QLineEdit(client), "txtdate", twipsRect(3960, 840, 1815, 270));
    cmdfolder = place(new QPushButton(QStringLiteral("==>"), client), "cmdfolder",
        twipsRect(2400, 480, 495, 255));
    cmdfile = place(
        new QPushButton(QStringLiteral("==>"), client), "cmdfile", twipsRect(2400, 120, 495, 255));
    Drive1 = place(new DriveList(client), "Drive1", twipsRect(0, 5880, 2295, 300));
    Dir1 = place(new FolderList(client), "Dir1", twipsRect(0, 120, 2295, 3870));
    txtfolder = place(new QLineEdit(client), "txtfolder", twipsRect(3960, 480, 5535, 270));
    txthistory = place(new QPlainTextEdit(client), "txthistory", twipsRect(2400, 3720, 7095, 2415));
    txthistory->setFont(mincho);
    txthistory->setLineWrapMode(QPlainTextEdit::NoWrap);
    txthistory->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txthistory->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtfile = place(new QLineEdit(client), "txtfile", twipsRect(3960, 120, 5535, 270));
    Label7 = place(new QLabel(QStringLiteral("付加する文章"), client), "Label7",
        twipsRect(3960, 1560, 1050, 180));
    Label7->adjustSize();
    Label6 = place(
        new QLabel(QStringLiteral("拡張子"), client), "Label6", twipsRect(2400, 1560, 540, 180));
    Label6->adjustSize();
    Label5 = place(new QLabel(QStringLiteral("；で区切って指定"), client), "Label5",
        twipsRect(8040, 1200, 1455, 255));
    Label4 = place(new QLabel(QStringLiteral("除外する拡張子"), client), "Label4",
        twipsRect(2520, 1200, 1335, 255));
    Label3 = place(
        new QLabel(QStringLiteral("日付"), client), "Label3", twipsRect(3000, 840, 615, 255));
    Label2 = place(
        new QLabel(QStringLiteral("フォルダー"), client), "Label2", twipsRect(3000, 480, 855, 255));
    Label1 = place(
        new QLabel(QStringLiteral("ファイル名"), client), "Label1", twipsRect(3000, 120, 855, 255));

    connect(mnuscan, &QAction::triggered, this, &frmhistory::mnuscan_Click);
    connect(mnucrt, &QAction::triggered, this, &frmhistory::mnucrt_Click);
    connect(mnuedit, &QAction::triggered, this, [this] {
        const QPointer<frmhistory> self(this);
        openPageTemplate(services_.system, services_.folder, [self](const QString &message) {
            if (self)
                self->services_.dialogs.message(self, message);
        });
    });
    connect(mnuend, &QAction::triggered, this, &QWidget::close);
    connect(cmdfile, &QPushButton::clicked, this, &frmhistory::cmdfile_Click);
    connect(cmdfolder, &QPushButton::clicked, this, &frmhistory::cmdfolder_Click);
    connect(Command1, &QPushButton::clicked, this, &frmhistory::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmhistory::Command2_Click);
    connect(Drive1, &DriveList::driveChanged, this, &frmhistory::Drive1_Change);
    connect(Dir1, &FolderList::pathChanged, this, &frmhistory::Dir1_Change);

    load();
}

void frmhistory::load()
{
    // The pickers start at the current drive and folder (the drive list starts there by
    // itself); the steps below move them to the saved folder as far as they succeed.
    openFolder(QDir::toNativeSeparators(QDir::currentPath()));

    const ini &settings = services_.settings;
    txtfile->setText(settings.iniread(SettingsKeys::HtmlHistory));
    txtfolder->setText(settings.iniread(SettingsKeys::HtmlDir));
    txtdate->setText(settings.iniread(SettingsKeys::HtmlDate));
    txtext->setText(settings.iniread(SettingsKeys::HtmlExt));

    const QString folder = txtfolder->text();
    if (!folder.isEmpty()) {
        Drive1->setDrive(folder); // a change of drive moves Dir1 to that drive
        openFolder(folder);
    }

    for (const ExtensionRow &row : HistorySettings(settings).extensionTable()) {
        lstext->addItem(row.extension);
        lstbun->addItem(row.sentence);
    }
}

bool frmhistory::openFolder(const QString &folder)
{
    if (!Dir1->setPath(folder))
        return false;
    if (File1->path() != Dir1->path()) // Dir1 tells only of a change
        Dir1_Change(Dir1->path());
    return true;
}

void frmhistory::Drive1_Change(const QString &root)
{
    // The folder last open on that drive in this window, else the current folder when it lies
    // there, else the drive's root.
    QString target = lastFolder_.value(root);
    if (target.isEmpty()) {
        const QString current = QDir::toNativeSeparators(QDir::currentPath());
        target = Drives::rootOf(Drive1->volumes(), current) == root ? current : root;
    }
    if (openFolder(target))
        return;
    // A drive that cannot be read: the pickers stay at the previous drive and folder.
    const QSignalBlocker quiet(Drive1);
    Drive1->setDrive(Dir1->path());
}

void frmhistory::Dir1_Change(const QString &folder)
{
    // Folders here may lie on another volume than their parent: the drive list follows.
    {
        const QSignalBlocker quiet(Drive1);
        Drive1->setDrive(folder);
    }
    lastFolder_.insert(Drive1->drive(), folder);
    File1->setPath(folder);
}

void frmhistory::cmdfile_Click()
{
    // A root folder already ends in a separator, so the text then holds two in a row; the
    // scan builds its paths the same way.
    txtfile->setText(File1->path() + QDir::separator() + File1->selectedFileName());
}

void frmhistory::cmdfolder_Click()
{
    txtfolder->setText(Dir1->path());
}

void frmhistory::Command1_Click()
{
    if (txtbun->text().isEmpty() || txtext2->text().isEmpty()) {
        services_.dialogs.message(
            this, QStringLiteral("拡張子と付加する文章の両方を入れてください。"));
        return;
    }
    lstext->addItem(txtext2->text());
    lstbun->addItem(txtbun->text());
    txtext2->clear();
    txtbun->clear();
}

void frmhistory::Command2_Click()
{
    const QList<QListWidgetItem *> selected = lstext->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = lstext->row(selected.constFirst());
    txtext2->setText(lstext->item(row)->text());
    txtbun->setText(lstbun->item(row)->text());
    delete lstext->takeItem(row);
    delete lstbun->takeItem(row);
    // The list would select the row that moved up; a second click must find none, or it takes
    // that row back too and erases its sentence.
    lstext->setCurrentItem(nullptr);
    lstext->clearSelection();
    // The settings file's writers never report a failure: the row leaves the table all the same.
    static_cast<void>(HistorySettings(services_.settings).eraseSentence(txtext2->text()));
}

void frmhistory::mnuscan_Click()
{
    QList<ExtensionRow> table;
    for (int i = 0; i < lstext->count(); ++i)
        table.append({ lstext->item(i)->text(), lstbun->item(i)->text() });
    // The scan runs on the fields as typed whether or not they could be kept for the next time.
    static_cast<void>(HistorySettings(services_.settings)
                          .storeForScan(table, txtfile->text(), txtfolder->text(), txtdate->text(),
                              txtext->text()));

    ChangedFileScan scan({ txtfolder->text(), txtdate->text(), txtext->text(), txtfile->text() },
        [this](const QString &extension) {
            return services_.settings.iniread(SettingsKeys::Ext, extension);
        });
    ScanProgress progress(this);
    scan.onFolder = [&](const QString &folder) { progress.update(folder, scan.listedCount()); };
    scan.onFailure = [&](const QString &message) {
        appendHistory(scan.takeLines());
        services_.dialogs.message(progress.messageParent(), message);
    };
    scan.run();
    appendHistory(scan.takeLines());
}

void frmhistory::appendHistory(const QString &lines)
{
    if (lines.isEmpty())
        return;
    // One edit for the whole batch: the box keeps up however many lines come.
    QTextCursor cursor(txthistory->document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    cursor.insertText(lines);
    cursor.endEditBlock();
}

void frmhistory::mnucrt_Click()
{
    services_.boundary.run(this, [this] {
        QString history = txthistory->toPlainText();
        history.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        const ProgramFiles own(services_.folder, services_.settings);
        const HistoryPageWriter writer(services_.folder, services_.codec, own);
        switch (writer.write(txtfolder->text(), txtfile->text(), txtdate->text(), history)) {
        case HistoryPageWriter::Outcome::Failed:
            services_.dialogs.message(this, HistoryPageWriter::failureMessage());
            return;
        case HistoryPageWriter::Outcome::NoMarker:
            services_.dialogs.message(this, HistoryPageWriter::noMarkerMessage());
            return;
        case HistoryPageWriter::Outcome::NoFileName:
            return;
        case HistoryPageWriter::Outcome::Written:
            break;
        }
        services_.system.open(txtfolder->text());
        services_.system.open(txtfile->text());
        // The program ends without the main window's closing steps, so its entry is saved here.
        if (saveMainEntry_)
            saveMainEntry_();
        services_.system.endProgram();
    });
}
