#include "ui/about/frmAbout.h"

#include "platform/SystemActions.h"
#include "platform/SystemInfoTool.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/FontFaces.h"
#include "ui/ProgramIcon.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QString Title = QStringLiteral("larkpage");

const QString LayoutFace = QStringLiteral("ＭＳ Ｐゴシック");

QLabel *label(QWidget *parent, const QString &name, const QString &text, const QRect &rect)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(rect);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// One line of the etched separator: a filled strip.
QWidget *line(QWidget *parent, const QString &name, const QRect &rect, const QColor &colour)
{
    auto *strip = new QWidget(parent);
    strip->setObjectName(name);
    strip->setGeometry(rect);
    QPalette palette = strip->palette();
    palette.setColor(QPalette::Window, colour);
    strip->setPalette(palette);
    strip->setAutoFillBackground(true);
    return strip;
}

} // namespace

QString frmAbout::versionText()
{
    return QStringLiteral("ﾊﾞｰｼﾞｮﾝ %1.%2.%3")
        .arg(LARKPAGE_VERSION_MAJOR)
        .arg(LARKPAGE_VERSION_MINOR)
        .arg(LARKPAGE_VERSION_PATCH);
}

frmAbout::frmAbout(AppServices &services, QWidget *parent)
    : QDialog(parent)
    , services_(services)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    // A fixed window without minimise and maximise buttons, kept out of the task bar. It
    // still counts as one of the program's windows: the program ends when the last one closes.
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
        | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_QuitOnClose, true);
    setAttribute(Qt::WA_MacAlwaysShowToolWindow, true);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(FontFaces::font(LayoutFace, 9));
    setFixedSize(twips(5730), twips(3555));
    move(twips(2340), twips(1935));

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(ProgramIcon::pixmap(32));
    picIcon->setAlignment(Qt::AlignCenter);
    picIcon->setGeometry(twipsRect(240, 240, 540, 540));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twipsRect(4245, 2625, 1380, 345));
    cmdOK->setDefault(true);

    cmdSysInfo = new QPushButton(QStringLiteral("ｼｽﾃﾑ情報(&S)..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setGeometry(twipsRect(4260, 3075, 1380, 345));
    cmdSysInfo->setAutoDefault(false);

    // The etched separator above the buttons: a grey line over a white one two pixels wide.
    Line11 = line(this, QStringLiteral("Line11"),
        QRect(twips(90), twips(2445), twips(5654) - twips(90) + 1, 1), QColor(128, 128, 128));

    lblDescription = label(this, QStringLiteral("lblDescription"),
        QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝの説明"), twipsRect(1050, 1125, 3885, 1170));
    setTextColour(lblDescription, Qt::black);

    lblTitle = label(this, QStringLiteral("lblTitle"), QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝ ﾀｲﾄﾙ"),
        twipsRect(1080, 240, 3885, 480));
    lblTitle->setFont(FontFaces::font(LayoutFace, 14.25));
    setTextColour(lblTitle, Qt::black);

    Line10 = line(this, QStringLiteral("Line10"),
        QRect(twips(105), twips(2460), twips(5654) - twips(105) + 1, 2), Qt::white);

    lblVersion = label(this, QStringLiteral("lblVersion"), QStringLiteral("ﾊﾞｰｼﾞｮﾝ"),
        twipsRect(1050, 780, 3885, 225));

    lblDisclaimer = label(this, QStringLiteral("lblDisclaimer"), QStringLiteral("警告: ..."),
        twipsRect(255, 2625, 3870, 825));
    setTextColour(lblDisclaimer, Qt::black);

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);

    // Load.
    setWindowTitle(Title + QStringLiteral("のﾊﾞｰｼﾞｮﾝ情報"));
    lblVersion->setText(versionText());
    lblTitle->setText(Title);
}

bool frmAbout::GetKeyValue(
    Registry::Root KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal) const
{
    return SystemInfoTool::GetKeyValue(
        services_.registry, services_.codec, KeyRoot, KeyName, SubKeyRef, KeyVal);
}

void frmAbout::StartSysInfo()
{
    const QString tool = SystemInfoTool::locate(services_.registry, services_.codec);
    if (SystemInfoTool::isStartable(tool) && services_.system.startProgram(tool))
        return;
    services_.dialogs.message(this, QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません"));
}
