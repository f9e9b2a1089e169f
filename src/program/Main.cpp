#include "program/Main.h"

#include "app/CurrentFolderOwner.h"
#include "app/SelectionState.h"
#include "app/SiblingProgram.h"
#include "app/ini.h"
#include "backup/MonthRestore.h"
#include "jet/JetReader.h"
#include "monthsource/MonthSource.h"
#include "platform/InstanceChannel.h"
#include "platform/InstanceLock.h"
#include "platform/ProgramFolder.h"
#include "platform/gui/Dialogs.h"
#include "ui/ErrorBoundary.h"
#include "ui/init/frminit.h"
#include "ui/jet/JetStartupConversion.h"
#include "ui/main/frmmain.h"
#include "util/LarkError.h"
#include "util/TrailingSeparator.h"

#include <QApplication>

Main::Main(AppServices &services)
    : services_(services)
{
}

Main::~Main()
{
    delete window_.data();
}

frmmain *Main::window() const
{
    return window_.data();
}

bool Main::lockProgramFolder()
{
    // The lock lasts as long as the program runs; one left by a copy that has ended, however it
    // ended, is free.
    lock_ = std::make_unique<InstanceLock>(services_.folder.filePath(lockFileName()));
    const InstanceLock::Result result = lock_->tryLock();
    if (result == InstanceLock::Result::Locked)
        return true;
    lock_.reset();
    // A folder where no lock can be made at all (read-only, say) has nothing to guard: the
    // diary reports its own failures there.
    return result == InstanceLock::Result::Unavailable;
}

bool Main::run()
{
    const QString socket = InstanceChannel::socketFor(services_.folder.path());
    if (!lockProgramFolder()) {
        if (!InstanceChannel::askToShow(socket))
            services_.dialogs.message(nullptr, alreadyRunningMessage());
        return false;
    }
    if (lock_) {
        channel_ = std::make_unique<InstanceChannel>(socket);
        QObject::connect(
            channel_.get(), &InstanceChannel::showRequested, [this] { bringForward(); });
        // Without it a second start only says that the program runs.
        static_cast<void>(channel_->listen());
    }
    return services_.boundary.run(nullptr, [this] { startUp(); });
}

void Main::bringForward()
{
    QWidget *shown = window_ ? window_.data() : QApplication::activeModalWidget();
    if (!shown)
        return;
    shown->setWindowState((shown->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    shown->show();
    shown->raise();
    shown->activateWindow();
    if (window_) {
        if (auto *entry = window_->findChild<QWidget *>(QStringLiteral("txtbunmen")))
            entry->setFocus();
    }
}

void Main::startUp()
{
    MonthRestore::removeLeftovers(services_.monthFiles);
    // The diary's months are all ours before anything reads them.
    JetStartupConversion::run(services_.monthFiles,
        JetReader(jetReader_.isEmpty() ? JetReader::installedHelper() : jetReader_),
        services_.dialogs);
    findHomefolder();
    const QString homefolder = services_.selection.homefolder;
    services_.months.SetFolder(withTrailingSeparator(homefolder));
    CurrentFolderOwner::settle(
        CurrentFolderOwner::After::StartUp, services_.selection, services_.folder);

    window_ = new frmmain(services_);
    window_->load();
    window_->show();
    window_->tellBackupFailure();
}

void Main::findHomefolder()
{
    SelectionState &selection = services_.selection;
    selection.homefolder = services_.settings.iniread(SettingsKeys::PorukaFolder);
    if (!selection.homefolder.isEmpty()) {
        // A stored folder that is gone (a medium taken out, a folder moved) would end every
        // start from now on: say so, and look for the folder as on a first start.
        try {
            CurrentFolderOwner::settle(
                CurrentFolderOwner::After::StartUp, selection, services_.folder);
            return;
        } catch (const LarkError &error) {
            services_.dialogs.message(nullptr, ErrorBoundary::messageText(error));
            selection.homefolder.clear();
        }
    }

    if (SiblingProgram::isIn(services_.folder.path())) {
        selection.homefolder = services_.folder.path();
        // Found again at every start, so a folder that cannot be stored costs nothing.
        static_cast<void>(
            services_.settings.iniwrite(SettingsKeys::PorukaFolder, selection.homefolder));
        return;
    }
    frminit dialog(services_, /*atStartup=*/true);
    dialog.exec();
}
