#include "ui/pages/frmhtml.h"

#include "app/ini.h"
#include "diary/ProgramFiles.h"
#include "pages/PageMerge.h"
#include "pages/RecentEntries.h"
#include "platform/Clock.h"
#include "platform/SystemActions.h"
#include "ui/ErrorBoundary.h"
#include "ui/Twips.h"
#include "util/cPath.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <exception>

namespace {

QString failureMessage()
{
    return QStringLiteral("何か変じゃない。ファイル名はあってる？");
}

} // namespace

frmhtml::frmhtml(AppServices &services, std::function<void()> saveMainEntry, QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
            | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , services_(services)
    , saveMainEntry_(std::move(saveMainEntry))
{
    setObjectName(QStringLiteral("frmhtml"));
    setWindowTitle(QStringLiteral("html作成"));
    setFixedSize(twips(7515), twips(2190));

    Label1 = new QLabel(QStringLiteral("ファイル名"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twipsRect(0, 600, 855, 255));
    // Against the box it names, clear of the window's edge: at the left it would touch it.
    Label1->setAlignment(Qt::AlignRight | Qt::AlignTop);

    txtfile = new QLineEdit(this);
    txtfile->setObjectName(QStringLiteral("txtfile"));
    txtfile->setGeometry(twipsRect(960, 600, 5535, 270));

    cmdopen = new QPushButton(QStringLiteral("参照"), this);
    cmdopen->setObjectName(QStringLiteral("cmdopen"));
    cmdopen->setGeometry(twipsRect(6600, 600, 855, 255));

    cmdok = new QPushButton(QStringLiteral("作成"), this);
    cmdok->setObjectName(QStringLiteral("cmdok"));
    cmdok->setGeometry(twipsRect(1680, 1440, 975, 375));

    cmdcancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cmdcancel->setObjectName(QStringLiteral("cmdcancel"));
    cmdcancel->setGeometry(twipsRect(3120, 1440, 975, 375));

    cmdstyle = new QPushButton(QStringLiteral("ｽﾀｲﾙ変更"), this);
    cmdstyle->setObjectName(QStringLiteral("cmdstyle"));
    cmdstyle->setGeometry(twipsRect(4440, 1440, 1215, 375));

    // No button is the default: Enter in the name box must not write the page.
    for (QPushButton *button : { cmdopen, cmdok, cmdcancel, cmdstyle })
        button->setAutoDefault(false);

    connect(cmdopen, &QPushButton::clicked, this, &frmhtml::cmdopen_Click);
    connect(cmdok, &QPushButton::clicked, this, &frmhtml::cmdok_Click);
    connect(cmdcancel, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdstyle, &QPushButton::clicked, this, &frmhtml::cmdstyle_Click);

    txtfile->setText(services_.settings.iniread(SettingsKeys::HtmlFile));

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmhtml::datareadp()
{
    const QList<RecentEntry> entries
        = collectRecentEntries(services_.monthFiles, services_.clock.today());
    for (qsizetype k = 0; k < entries.size() && k < qsizetype(hymd.size()); ++k) {
        hymd[k] = entries.at(k).ymd;
        hbun[k] = entries.at(k).text;
    }
}

void frmhtml::cmdopen_Click()
{
    const QString name = txtfile->text();
    const QFileInfo folder(name);
    dlgsave.initDir = !name.isEmpty() && folder.isDir()
        ? QDir::toNativeSeparators(QDir::cleanPath(folder.absoluteFilePath()))
        : QString();
    dlgsave.filter = QStringLiteral("htmファイル(*.htm)|*.htm;*.html");
    services_.dialogs.showSave(this, dlgsave);
    // After a cancel this is what the dialog held before: "" at the first browse.
    txtfile->setText(dlgsave.fileName);
    // The name is only offered again at the next opening: not storing it loses nothing else.
    if (!txtfile->text().isEmpty())
        static_cast<void>(services_.settings.iniwrite(SettingsKeys::HtmlFile, txtfile->text()));
}

void frmhtml::cmdok_Click()
{
    services_.boundary.run(this, [this] { create(); });
}

void frmhtml::create()
{
    const QString page = txtfile->text();
    if (page.isEmpty()) {
        services_.dialogs.message(this, QStringLiteral("ファイル名を指定しなきゃっダメだよ。"));
        return;
    }
    const QString templatePath = pageTemplatePath(services_.folder);
    // Writing the page over its own template would empty the template before it is read, and
    // over any other of the program's files would destroy it (a month's entries, the
    // settings). Refused before anything is stored, so the name is not offered again.
    if (ProgramFiles(services_.folder, services_.settings).isOwn(page)) {
        services_.dialogs.message(this, failureMessage());
        endProgram();
        return;
    }

    // The page is made from the typed name whether or not it could be kept for the next time.
    static_cast<void>(services_.settings.iniwrite(SettingsKeys::HtmlFile, page));
    try {
        datareadp();
        QList<PageBlock> blocks;
        for (size_t k = 0; k < hymd.size() && !hymd[k].isEmpty(); ++k)
            blocks.append({ hymd[k], hbun[k] });
        mergePage(page, templatePath, blocks, services_.codec);

        // Its folder in the system's separators, which cPath splits at (a name typed with "/"
        // on Windows too).
        cPath path;
        path.setFileName(QDir::toNativeSeparators(page));
        services_.system.open(path.GetPath());
        services_.system.open(page);
    } catch (const std::exception &) {
        services_.dialogs.message(this, failureMessage());
    }
    endProgram();
}

void frmhtml::endProgram()
{
    // The program ends without the main window's closing steps, so its entry is saved here.
    if (saveMainEntry_)
        saveMainEntry_();
    services_.system.endProgram();
}

void frmhtml::cmdstyle_Click()
{
    const QPointer<frmhtml> self(this);
    openPageTemplate(services_.system, services_.folder, [self](const QString &message) {
        if (self)
            self->services_.dialogs.message(self, message);
    });
}
