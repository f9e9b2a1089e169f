#include "FakeRegistry.h"
#include "support/TestFiles.h"
#include "support/TestServices.h"
#include "support/WindowChecks.h"
#include "ui/about/frmAbout.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString MsinfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString LocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
constexpr auto HKLM = Registry::Root::LocalMachine;
const QString Unavailable = QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません");

void makeProgram(const QString &path)
{
    TestFiles::write(path, "#!/bin/sh\n");
    QVERIFY(
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser));
}

QByteArray text(const QString &s)
{
    return s.toUtf8() + '\0';
}

} // namespace

class tst_frmabout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void layout_data();
    void layout();
    void etchedSeparatorIsDrawn();
    void toolWindowThatCountsAsAProgramWindow();
    void enterAndEscapeClose_data();
    void enterAndEscapeClose();
    void getKeyValue_data();
    void getKeyValue();
    void startSysInfo_data();
    void startSysInfo();
    void noRegistryShowsMessage();

private:
    std::unique_ptr<TestServices> t_;
    std::unique_ptr<QTemporaryDir> tools_;
    FakeRegistry registry_;
};

void tst_frmabout::init()
{
    t_ = std::make_unique<TestServices>();
    tools_ = std::make_unique<QTemporaryDir>();
    QVERIFY(tools_->isValid());
    registry_ = FakeRegistry();
    t_->registry = &registry_;
}

void tst_frmabout::cleanup()
{
    t_.reset();
    tools_.reset();
}

void tst_frmabout::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    // Twips at 15 to a pixel.
    QTest::newRow("picIcon") << "picIcon" << QRect(16, 16, 36, 36) << "";
    QTest::newRow("cmdOK") << "cmdOK" << QRect(283, 175, 92, 23) << "OK";
    QTest::newRow("cmdSysInfo") << "cmdSysInfo" << QRect(284, 205, 92, 23) << "ｼｽﾃﾑ情報(&S)...";
    QTest::newRow("lblDescription")
        << "lblDescription" << QRect(70, 75, 259, 78) << "ｱﾌﾟﾘｹｰｼｮﾝの説明";
    QTest::newRow("lblTitle") << "lblTitle" << QRect(72, 16, 259, 32) << "larkpage";
    QTest::newRow("lblVersion") << "lblVersion" << QRect(70, 52, 259, 15) << "ﾊﾞｰｼﾞｮﾝ 1.0.4";
    QTest::newRow("lblDisclaimer") << "lblDisclaimer" << QRect(17, 175, 258, 55) << "警告: ...";
}

void tst_frmabout::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    AppServices services = t_->services();
    frmAbout about(services);
    QCOMPARE(about.windowTitle(), QStringLiteral("larkpageのﾊﾞｰｼﾞｮﾝ情報"));
    QCOMPARE(about.size(), QSize(382, 237));
    verifyFixedWindow(about);

    verifyControl(about, name, geometry, text);
    if (name == "picIcon")
        QVERIFY(!about.findChild<QLabel *>(name)->pixmap().isNull());
}

void tst_frmabout::etchedSeparatorIsDrawn()
{
    AppServices services = t_->services();
    frmAbout about(services);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QImage image = about.grab().toImage();
    // Grey at row 163 from x 6, white on rows 164 and 165 from x 7, both to x 377.
    QCOMPARE(image.pixelColor(6, 163), QColor(128, 128, 128));
    QCOMPARE(image.pixelColor(377, 163), QColor(128, 128, 128));
    QCOMPARE(image.pixelColor(200, 164), QColor(Qt::white));
    QCOMPARE(image.pixelColor(377, 165), QColor(Qt::white));
    QVERIFY(image.pixelColor(6, 164) != QColor(Qt::white));
    QVERIFY(image.pixelColor(200, 166) != QColor(Qt::white));
    QVERIFY(image.pixelColor(200, 162) != QColor(128, 128, 128));
}

void tst_frmabout::toolWindowThatCountsAsAProgramWindow()
{
    AppServices services = t_->services();
    frmAbout about(services);
    // A tool window has no task bar button.
    QCOMPARE(about.windowType(), Qt::Tool);
    // Qt takes this from ownerless tool windows; without it the program would end while the
    // box is still open.
    QVERIFY(about.testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(!about.parentWidget());
}

void tst_frmabout::enterAndEscapeClose_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void tst_frmabout::enterAndEscapeClose()
{
    QFETCH(int, key);
    AppServices services = t_->services();
    QPointer<frmAbout> about = new frmAbout(services);
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    QVERIFY(about->findChild<QPushButton *>("cmdOK")->isDefault());
    // Wherever the focus is, even on the other button.
    about->findChild<QPushButton *>("cmdSysInfo")->setFocus();
    QTest::keyClick(about, Qt::Key(key));
    QTRY_VERIFY(about.isNull());
    QVERIFY(t_->dialogs.messages.isEmpty());
    QVERIFY(t_->system.started.isEmpty());
}

void tst_frmabout::getKeyValue_data()
{
    QTest::addColumn<bool>("keyPresent");
    QTest::addColumn<quint32>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("value");

    QTest::newRow("text with its NUL")
        << true << Registry::TypeString << QByteArray("C:\\Tools\\msinfo32.exe\0", 22) << true
        << "C:\\Tools\\msinfo32.exe";
    QTest::newRow("text without NUL")
        << true << Registry::TypeString << QByteArray("abc") << true << "abc";
    QTest::newRow("only the last NUL goes")
        << true << Registry::TypeString << QByteArray("ab\0\0", 4) << true
        << QString::fromLatin1("ab\0", 3);
    QTest::newRow("Japanese text")
        << true << Registry::TypeString << text("日記") << true << "日記";
    QTest::newRow("number") << true << Registry::TypeDword << QByteArray("\x05\0\0\0", 4) << true
                            << "5";
    QTest::newRow("number, middle bytes")
        << true << Registry::TypeDword << QByteArray("\x01\x10\0\0", 4) << true << "4097";
    QTest::newRow("number, top byte")
        << true << Registry::TypeDword << QByteArray("\0\0\0\x01", 4) << true << "16777216";
    QTest::newRow("number zero") << true << Registry::TypeDword << QByteArray("\0\0\0\0", 4) << true
                                 << "0";
    QTest::newRow("other type keeps what was passed")
        << true << quint32(3) << QByteArray("\x01\x02") << true << "passed in";
    QTest::newRow("fills the buffer") << true << Registry::TypeString
                                      << QByteArray(1023, 'x') + '\0' << true << QString(1023, 'x');
    QTest::newRow("too long for the buffer")
        << true << Registry::TypeString << QByteArray(1025, 'x') << false << "";
    QTest::newRow("value missing") << true << quint32(0) << QByteArray() << false << "";
    QTest::newRow("key missing") << false << quint32(0) << QByteArray() << false << "";
}

void tst_frmabout::getKeyValue()
{
    QFETCH(bool, keyPresent);
    QFETCH(quint32, type);
    QFETCH(QByteArray, data);
    QFETCH(bool, read);
    QFETCH(QString, value);
    if (keyPresent)
        registry_.addKey(HKLM, MsinfoKey);
    if (type != 0)
        registry_.set(HKLM, MsinfoKey, "PATH", type, data);
    AppServices services = t_->services();
    frmAbout about(services);

    QString out = QStringLiteral("passed in");
    QCOMPARE(about.GetKeyValue(HKLM, MsinfoKey, "PATH", out), read);
    QCOMPARE(out, value);
}

void tst_frmabout::startSysInfo_data()
{
    QTest::addColumn<QString>("first"); // "PATH" under the MSINFO key; "-" when missing
    QTest::addColumn<QString>("location"); // "MSINFO" under the location key; "-" when missing
    QTest::addColumn<QStringList>("files"); // programs made in the tools folder
    QTest::addColumn<bool>("startFails");
    QTest::addColumn<QString>("attempted"); // the program started, relative to the tools folder
    QTest::addColumn<bool>("message");

    const QString tool = QStringLiteral("MSINFO32.EXE");
    // A program as the system knows one: on Windows by its suffix, elsewhere by its mode.
#ifdef Q_OS_WIN
    const QString program = QStringLiteral("bin/msinfo32.exe");
#else
    const QString program = QStringLiteral("bin/msinfo32");
#endif
    QTest::newRow("first key with a valid path")
        << program << "-" << QStringList { program } << false << program << false;
    QTest::newRow("second key, tool in its folder")
        << "-"
        << "tools" << QStringList { "tools/" + tool } << false << "tools/" + tool << false;
    QTest::newRow("second key, no tool in its folder")
        << "-"
        << "tools" << QStringList {} << false << "" << true;
    QTest::newRow("neither key") << "-"
                                 << "-" << QStringList {} << false << "" << true;
    QTest::newRow("the start fails")
        << program << "-" << QStringList { program } << true << program << true;
    QTest::newRow("first path names no program")
        << "bin/none"
        << "tools" << QStringList { "tools/" + tool } << false << "" << true;
    QTest::newRow("first value not text: nothing to start")
        << "binary"
        << "tools" << QStringList { "tools/" + tool } << false << "" << true;
}

void tst_frmabout::startSysInfo()
{
    QFETCH(QString, first);
    QFETCH(QString, location);
    QFETCH(QStringList, files);
    QFETCH(bool, startFails);
    QFETCH(QString, attempted);
    QFETCH(bool, message);

    const auto inTools = [this](const QString &relative) {
        return QDir::toNativeSeparators(tools_->filePath(relative));
    };
    for (const QString &file : files) {
        QVERIFY(QDir(tools_->path()).mkpath(QFileInfo(file).path()));
        makeProgram(tools_->filePath(file));
    }
    if (first == "binary")
        registry_.set(HKLM, MsinfoKey, "PATH", 3, QByteArray("\x01\x02", 2));
    else if (first != "-")
        registry_.set(HKLM, MsinfoKey, "PATH", Registry::TypeString, text(inTools(first)));
    if (location != "-")
        registry_.set(HKLM, LocationKey, "MSINFO", Registry::TypeString, text(inTools(location)));
    if (!attempted.isEmpty() && !startFails)
        t_->system.startable.insert(inTools(attempted));

    AppServices services = t_->services();
    frmAbout about(services);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QTest::mouseClick(about.findChild<QPushButton *>("cmdSysInfo"), Qt::LeftButton);

    QCOMPARE(t_->system.started,
        attempted.isEmpty() ? QStringList {} : QStringList { inTools(attempted) });
    QCOMPARE(t_->dialogs.messages, message ? QStringList { Unavailable } : QStringList {});
    QVERIFY(about.isVisible());
}

void tst_frmabout::noRegistryShowsMessage()
{
    // Systems without a registry, Linux among them.
    t_->registry = &t_->noRegistry;
    AppServices services = t_->services();
    frmAbout about(services);
    about.show();
    about.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&about));
    // The access key S presses the button (as a short animated click).
    QTest::keyClick(about.windowHandle(), Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(t_->dialogs.messages, QStringList { Unavailable });
    QVERIFY(t_->system.started.isEmpty());
    QVERIFY(about.isVisible());
}

QTEST_MAIN(tst_frmabout)
#include "tst_frmabout.moc"
