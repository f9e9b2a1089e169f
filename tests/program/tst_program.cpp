// The program as started by the launcher: its real start-up (runProgram) with a program folder
// holding the sibling program, so the main window comes up at once. The checks run inside that
// application once the window is shown, then the program quits.

#include "program/Program.h"
#include "support/TestFiles.h"
#include "ui/LazyIconStyle.h"
#include "ui/ProgramIcon.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

// What the desktop matches a running window with: the menu entry the install writes and the
// icon the install draws into the icon theme.
class tst_program : public QObject {
    Q_OBJECT
public:
    explicit tst_program(QWidget *&window)
        : window_(window)
    {
    }

private Q_SLOTS:
    void desktopFileNameIsTheMenuEntry();
    void windowsCarryTheProgramIcon();
    void drawnInTheToolkitsStyle();

private:
    QWidget *&window_;
};

void tst_program::desktopFileNameIsTheMenuEntry()
{
    // The entry is installed under the template's name without ".in" (larkpage.desktop); the
    // desktop looks for "<desktop file name>.desktop".
    const QFileInfo entryTemplate(QStringLiteral(LARKPAGE_DESKTOP_ENTRY_TEMPLATE));
    QVERIFY(entryTemplate.exists());
    QCOMPARE(QGuiApplication::desktopFileName() + QStringLiteral(".desktop.in"),
        entryTemplate.fileName());
    // And the entry names the icon the install draws, under the same name.
    const QByteArray entry = TestFiles::read(entryTemplate.filePath());
    QVERIFY(entry.contains("\nIcon=" + QGuiApplication::desktopFileName().toUtf8() + "\n"));
}

void tst_program::windowsCarryTheProgramIcon()
{
    QVERIFY(window_);
    QVERIFY(window_->isVisible());
    const QImage drawn = ProgramIcon::pixmap(32).toImage();
    QCOMPARE(window_->windowIcon().pixmap(32).toImage(), drawn);
    QCOMPARE(QGuiApplication::windowIcon().pixmap(32).toImage(), drawn);
}

void tst_program::drawnInTheToolkitsStyle()
{
    // The style the toolkit picks for this platform, under the one that defers the overflow
    // icons.
    const auto *style = qobject_cast<LazyIconStyle *>(QApplication::style());
    QVERIFY(style);
    QCOMPARE(style->baseStyle()->name(), QStringLiteral("fusion"));
}

int main(int argc, char *argv[])
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    // The sibling program beside larkpage: no folder dialog at start-up.
    TestFiles::write(folder.filePath(QStringLiteral("poruka.exe")));

    QWidget *window = nullptr;
    int result = 1;
    ProgramHooks hooks;
    hooks.programFolder = folder.path();
    hooks.started = [&](AppServices &, QWidget *mainWindow) {
        window = mainWindow;
        tst_program tests(window);
        result = QTest::qExec(&tests, argc, argv);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    };
    if (runProgram(argc, argv, hooks) != 0)
        return 1;
    return result;
}

#include "tst_program.moc"
