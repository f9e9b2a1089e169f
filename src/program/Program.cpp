#include "program/Program.h"

#include "app/SelectionState.h"
#include "app/ToolkitTranslation.h"
#include "app/ini.h"
#include "backup/AutoBackupRunner.h"
#include "monthsource/CalendarWarmUp.h"
#include "monthsource/MonthSource.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/gui/DesktopSystemActions.h"
#include "platform/gui/FontFaces.h"
#include "platform/gui/FontSystemWarmUp.h"
#include "platform/gui/KeychainSecretStore.h"
#include "ui/AppServices.h"
#include "ui/ErrorBoundary.h"
#include "ui/dialogs/QtDialogs.h"
#ifdef Q_OS_WIN
#include "platform/WindowsRegistry.h"
#endif
#include "platform/TextCodec.h"
#include "program/Main.h"
#include "program/SessionEnd.h"
#include "storage/EntryStore.h"
#include "storage/MonthFiles.h"
#include "ui/LazyIconStyle.h"
#include "ui/ProgramIcon.h"
#include "ui/main/frmmain.h"

#include <QApplication>
#include <QStyle>

int runProgram(int &argc, char **argv, const ProgramHooks &hooks)
{
    Clock clock;
    if (hooks.pinnedNow)
        clock.pin(*hooks.pinnedNow);
    // Meanwhile the toolkit connects to the display and the window is built.
    const CalendarWarmUp calendar(clock.today());
    FontSystemWarmUp fonts;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("larkpage"));
    // The style the toolkit would use (a style given on the command line or in QT_STYLE_OVERRIDE
    // included), with the main window's hidden menu bar overflow icon read only if it is shown.
    QApplication::setStyle(new LazyIconStyle(QApplication::style()->name()));
    QApplication::setWindowIcon(ProgramIcon::icon());
    // The name of the menu entry the install writes (larkpage.desktop), so the desktop shows
    // the entry's name and icon for the window and groups its windows under it.
    QGuiApplication::setDesktopFileName(QStringLiteral("larkpage"));
    QApplication::setQuitOnLastWindowClosed(true);
    // Without the translation file the toolkit's texts stay English; nothing else changes.
    ToolkitTranslation::install(app);
    // The forms' own font where a control names none: the Japanese system's "ＭＳ Ｐゴシック"
    // 9 pt, or the faces that stand in for it. Menus and buttons then find their Japanese
    // glyphs in their own face instead of searching fallbacks for them.
    fonts.wait();
    QApplication::setFont(FontFaces::font(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    const ProgramFolder folder
        = hooks.programFolder ? ProgramFolder(*hooks.programFolder) : ProgramFolder();
    const TextCodec codec = TextCodec::system();
    const ini settings(folder, codec);
    const MonthFiles monthFiles(folder);
    const EntryStore entries(monthFiles, clock);
    MonthSource months;
    SelectionState selection;
    QtDialogs dialogs;
    DesktopSystemActions system;
#ifdef Q_OS_WIN
    const WindowsRegistry registry;
#else
    const NoRegistry registry;
#endif
    ErrorBoundary boundary(dialogs, system);
    AutoBackupRunner autoBackup(monthFiles);
    KeychainSecretStore secrets;
    AppServices services { folder, clock, codec, settings, monthFiles, entries, months, selection,
        dialogs, system, registry, boundary, autoBackup, secrets };

    Main start(services);
    if (!start.run())
        return 0;
    // A logout, a shutdown or Ctrl+C ends the program as closing its window does.
    const SessionEnd sessionEnd(start.window());
    if (hooks.started)
        hooks.started(services, start.window());
    return app.exec();
}
