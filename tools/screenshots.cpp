// Pictures of the program's windows: started as the program is (beside "poruka.exe", so
// straight to the main window), with today fixed at 2002-11-05 so the pictures do not change
// with the day they are taken. Saves frmmain.png, frminit.png, frmAbout.png, fontdialog.png (the
// entry font dialog on the entry's font), yesno.png (the template question) and
// frmmain-maximized.png (the main window maximised) in the folder given as the argument, then ends.
#include "program/Program.h"
#include "ui/AppServices.h"
#include "ui/about/frmAbout.h"
#include "ui/dialogs/FontDialog.h"
#include "ui/dialogs/QtDialogs.h"
#include "ui/init/frminit.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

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
                about->close();
                const auto *entry
                    = window->findChild<QPlainTextEdit *>(QStringLiteral("txtbunmen"));
                auto *font = new FontDialog(entry->font(), window);
                font->show();
                QTimer::singleShot(500, window, [=] {
                    save(font, QStringLiteral("fontdialog.png"));
                    font->close();
                    QMessageBox *question = QtDialogs::yesNoBox(
                        window, QStringLiteral("これを既定のテンプレートにするか"))
                                                .release();
                    question->show();
                    QTimer::singleShot(500, window, [=] {
                        save(question, QStringLiteral("yesno.png"));
                        question->close();
                        // Last, as it changes the window: the grid stays, the entry box grows.
                        // The bare virtual display has no window manager to maximise it: it
                        // is given the screen's area, as maximising does.
                        window->setGeometry(window->screen()->availableGeometry());
                        QTimer::singleShot(500, window, [=] {
                            save(window, QStringLiteral("frmmain-maximized.png"));
                            QApplication::exit(0);
                        });
                    });
                });
            });
        });
    });
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    ProgramHooks hooks;
    hooks.pinnedNow = QDateTime(QDate(2002, 11, 5), QTime(12, 0));
    hooks.started = [folder](AppServices &services, QWidget *window) {
        saveScreenshots(services, window, folder);
    };
    return runProgram(argc, argv, hooks);
}
