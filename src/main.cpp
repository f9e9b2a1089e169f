#include "app/Main.h"
#include "app/AppServices.h"
#include "app/ErrorBoundary.h"
#include "app/SelectionState.h"
#include "app/StartupProbe.h"
#include "app/frminit.h"
#include "app/ini.h"
#include "monthsource/MonthSource.h"
#include "platform/Clock.h"
#include "platform/DesktopSystemActions.h"
#include "platform/FontFaces.h"
#include "platform/ProgramFolder.h"
#include "platform/QtDialogs.h"
#include "platform/Registry.h"
#include "platform/TextCodec.h"
#include "storage/EntryStore.h"
#include "storage/MonthFiles.h"
#include "ui/about/ProgramIcon.h"
#include "ui/about/frmAbout.h"
#include "ui/main/frmmain.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

namespace {

// The screenshot script's hooks, not settings: the program's configuration is its settings file
// alone. LARKPAGE_PINNED_DATE (yyyy-MM-dd) pins today's date so the pictures do not change with
// the day they are taken.
void pinDateForScreenshots(Clock &clock)
{
    const QString text = qEnvironmentVariable("LARKPAGE_PINNED_DATE");
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (date.isValid())
        clock.pin(QDateTime(date, QTime(12, 0)));
}

// LARKPAGE_SCREENSHOT_DIR: once the main window is up, saves it, the folder dialog and the
// about box as PNG files in that folder, then ends the program.
void saveScreenshots(AppServices &services, QWidget *window, const QString &folder)
{
    auto save = [folder](QWidget *widget, const QString &name) {
        widget->grab().save(QDir(folder).filePath(name));
    };
    QTimer::singleShot(500, window, [=, &services] {
        save(window, QStringLiteral("frmmain.png"));
        auto *dialog = new frminit(services, /*atStartup=*/false);
        dialog->show();
        QTimer::singleShot(500, window, [=, &services] {
            save(dialog, QStringLiteral("frminit.png"));
            dialog->close();
            auto *about = new frmAbout(services);
            about->show();
            QTimer::singleShot(500, window, [=] {
                save(about, QStringLiteral("frmAbout.png"));
                QApplication::exit(0);
            });
        });
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("larkpage"));
    QApplication::setWindowIcon(ProgramIcon::icon());
    QApplication::setQuitOnLastWindowClosed(true);
    // The forms' own font where a control names none: the Japanese system's "ＭＳ Ｐゴシック"
    // 9 pt, or the faces that stand in for it. Menus and buttons then find their Japanese
    // glyphs in their own face instead of searching fallbacks for them.
    QApplication::setFont(FontFaces::font(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    const ProgramFolder folder;
    Clock clock;
    pinDateForScreenshots(clock);
    const TextCodec codec = TextCodec::system();
    const ini settings(folder, codec);
    const MonthFiles monthFiles(folder);
    const EntryStore entries(monthFiles);
    MonthSource months;
    SelectionState selection;
    QtDialogs dialogs;
    DesktopSystemActions system;
    const NoRegistry registry;
    ErrorBoundary boundary(dialogs, system);
    AppServices services { folder, clock, codec, settings, monthFiles, entries, months, selection,
        dialogs, system, registry, boundary };

    Main start(services);
    if (!start.run())
        return 0;
    if (StartupProbe::requested())
        StartupProbe::watch(start.window());
    const QString screenshots = qEnvironmentVariable("LARKPAGE_SCREENSHOT_DIR");
    if (!screenshots.isEmpty())
        saveScreenshots(services, start.window(), screenshots);
    return app.exec();
}
