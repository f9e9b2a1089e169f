#include "ui/backup/BackupCommands.h"

#include "app/ini.h"
#include "backup/AutoBackupPassword.h"
#include "backup/AutoBackupRunner.h"
#include "backup/BackupContents.h"
#include "backup/BackupFinder.h"
#include "backup/BackupWriter.h"
#include "backup/MonthRestore.h"
#include "diary/EntryText.h"
#include "platform/Clock.h"
#include "storage/MonthFiles.h"
#include "storage/SqliteFailure.h"
#include "ui/ErrorBoundary.h"
#include "ui/backup/BackupPasswords.h"
#include "ui/backup/frmrestore.h"
#include "ui/backup/frmversions.h"
#include "ui/place/WindowPlace.h"
#include "util/LarkError.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QProgressDialog>
#include <QWidget>

#include <algorithm>
#include <utility>

BackupCommands::BackupCommands(AppServices &services, QWidget *window, Host &host)
    : QObject(window)
    , services_(services)
    , window_(window)
    , host_(host)
{
    setObjectName(QStringLiteral("backupCommands"));
    // The automatic backups' password, if one is set, is fetched as a backup is about to start.
    services_.autoBackup.setPasswordSource(
        [&settings = services_.settings, &secrets = services_.secrets] {
            return AutoBackupPassword(settings, secrets).password();
        });
    // A failed automatic backup is told on this thread, as soon as it ends.
    const QPointer<BackupCommands> self(this);
    services_.autoBackup.setFailed([self](const QString &) {
        QMetaObject::invokeMethod(
            qApp,
            [self] {
                if (self)
                    self->tellBackupFailure();
            },
            Qt::QueuedConnection);
    });
}

BackupCommands::~BackupCommands()
{
    services_.autoBackup.setFailed(nullptr);
    // The main window is going: the versions window, which may stay open, can put nothing back.
    if (versions_)
        versions_->detach();
}

void BackupCommands::addItem(
    QMenu *menu, const QString &name, const QString &caption, void (BackupCommands::*handler)())
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, handler);
}

void BackupCommands::addFileItems(QMenu *menu)
{
    addItem(menu, QStringLiteral("mnuversions"), QStringLiteral("以前の版…"),
        &BackupCommands::mnuversions_Click);
    addItem(menu, QStringLiteral("mnubackup"), QStringLiteral("バックアップ…"),
        &BackupCommands::mnubackup_Click);
    addItem(menu, QStringLiteral("mnurestore"), QStringLiteral("バックアップから復元…"),
        &BackupCommands::mnurestore_Click);
}

void BackupCommands::addSettingsItem(QMenu *menu)
{
    addItem(menu, QStringLiteral("mnuautopassword"),
        QStringLiteral("自動バックアップのパスワード…"), &BackupCommands::mnuautopassword_Click);
}

void BackupCommands::tellBackupFailure()
{
    if (const std::optional<QString> failure = services_.autoBackup.backup().takeFailure())
        services_.dialogs.message(window_, *failure);
}

void BackupCommands::showDay(const QDate &day)
{
    if (versions_)
        versions_->showDay(day);
}

void BackupCommands::mnuversions_Click()
{
    // The entry is saved first; the window is made once, later uses bring it to the front.
    services_.boundary.run(window_, [this] {
        host_.saveEntry();
        if (!versions_) {
            const QPointer<BackupCommands> self(this);
            versions_ = new frmversions(services_,
                [self](const QString &text) { return self && self->restoreVersion(text); });
            versions_->setAttribute(Qt::WA_DeleteOnClose);
            // Where it was last closed, else beside the main window, not over it.
            WindowPlace::keep(versions_, services_.settings, window_);
        }
        versions_->show();
        versions_->raise();
        versions_->activateWindow();
    });
    // The entry was just saved: the list shows that save's version too.
    if (versions_)
        versions_->showDay(host_.selectedDay());
}

bool BackupCommands::restoreVersion(const QString &text)
{
    if (host_.selectedDayUnread()) {
        services_.dialogs.message(
            window_, QStringLiteral("この日の日記を読み込めなかったので、版を戻せません。"));
        return false;
    }
    if (text.size() > EntryText::MaxLength) {
        const QLocale japanese(QLocale::Japanese);
        services_.dialogs.message(window_,
            QStringLiteral("この版は長すぎるため戻せません（%1文字。一日の日記は%2文字までです）。")
                .arg(japanese.toString(text.size()), japanese.toString(EntryText::MaxLength)));
        return false;
    }
    const bool done = services_.boundary.run(window_, [&] {
        host_.saveEntry();
        host_.putEntryText(text);
        host_.saveEntry();
    });
    if (done)
        host_.storedEntryChanged();
    return done;
}

QStringList BackupCommands::backupFolders() const
{
    QStringList folders;
    const QString picked = services_.settings.iniread(SettingsKeys::BackupFolder);
    if (!picked.isEmpty())
        folders.append(picked);
    folders.append(services_.autoBackup.backup().folder());
    return folders;
}

QString BackupCommands::backupOffer(const LarkError &failure, const QDate &day) const
{
    // A folder or a link to nothing where the month file belongs is as lost as a damaged one.
    const QFileInfo month(services_.monthFiles.path(day.year(), day.month()));
    const bool damaged = sqliteFailureKindOf(failure) == SqliteFailureKind::Damaged || month.isDir()
        || (month.isSymLink() && !month.exists());
    if (!damaged)
        return QString();
    const QString newest
        = BackupFinder::newestHolding(backupFolders(), day.year() * 100 + day.month());
    if (newest.isEmpty())
        return QString();
    return QStringLiteral("\n\nこの月の入った一番新しいバックアップ:\n%1\n"
                          "「ファイル」の「バックアップから復元…」で戻せます。")
        .arg(newest);
}

void BackupCommands::mnubackup_Click()
{
    if (!services_.boundary.run(window_, [this] { host_.saveEntry(); }))
        return;
    QString folder = services_.settings.iniread(SettingsKeys::BackupFolder);
    if (folder.isEmpty())
        folder = QDir::homePath();
    if (!services_.dialogs.showFolder(window_, folder))
        return;
    // A folder that cannot be remembered does not stop the backup.
    static_cast<void>(services_.settings.iniwrite(SettingsKeys::BackupFolder, folder));
    QString password;
    if (!BackupPasswords::askForBackup(window_, services_.dialogs, password))
        return;

    QProgressDialog progress(QStringLiteral("バックアップしています…"), QString(), 0, 1, window_);
    progress.setObjectName(QStringLiteral("frmbackupprogress"));
    progress.setWindowTitle(QStringLiteral("バックアップ"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);
    try {
        const BackupResult result
            = BackupWriter(services_.monthFiles, BackupNames::Maker::User, password)
                  .write(folder, services_.clock.now(), std::nullopt, [&](int done, int total) {
                      progress.setMaximum(total);
                      progress.setValue(done);
                  });
        progress.close();
        QString text = QStringLiteral("バックアップしました。\n%1")
                           .arg(QDir::toNativeSeparators(result.path));
        if (!password.isEmpty())
            text += QStringLiteral("\n中の日記はパスワードで暗号化してあります。");
        if (!result.unreadable.isEmpty()) {
            QStringList months;
            for (const int yyyymm : result.unreadable)
                months.append(frmrestore::monthCaption(yyyymm));
            text += QStringLiteral("\n\n壊れていて読めないため入れなかった月: %1")
                        .arg(months.join(QStringLiteral("、")));
        }
        services_.dialogs.message(window_, text);
    } catch (const LarkError &error) {
        progress.close();
        services_.dialogs.message(window_, error.description());
    }
}

void BackupCommands::mnurestore_Click()
{
    if (!services_.boundary.run(window_, [this] { host_.saveEntry(); }))
        return;
    restoreDialog_.filter = QStringLiteral("バックアップ(*.zip)|*.zip");
    if (restoreDialog_.fileName.isEmpty() && restoreDialog_.initDir.isEmpty())
        restoreDialog_.initDir = backupFolders().constFirst();
    if (!services_.dialogs.showOpen(window_, restoreDialog_))
        return;
    std::optional<BackupContents> contents = BackupPasswords::openForRestore(
        window_, services_.dialogs, restoreDialog_.fileName, services_.monthFiles);
    if (!contents)
        return;
    auto *dialog = new frmrestore(std::move(*contents), window_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] { restoreMonths(*dialog); });
    dialog->open();
}

void BackupCommands::mnuautopassword_Click()
{
    BackupPasswords::setForAutomaticBackups(
        window_, services_.dialogs, AutoBackupPassword(services_.settings, services_.secrets));
}

bool BackupCommands::confirmRestore(
    const BackupContents &contents, const QList<int> &months, bool merge)
{
    QStringList lines;
    for (const BackupContents::Month &month : contents.months()) {
        // A merge replaces only with newer texts and removes none.
        const bool merged = merge && month.state != BackupContents::State::Missing
            && month.state != BackupContents::State::Damaged;
        if (!months.contains(month.yyyymm) || merged)
            continue;
        MonthRestore::Changes changes;
        try {
            changes = MonthRestore::changesOf(
                services_.monthFiles, month.yyyymm, contents.copy(month.yyyymm));
        } catch (const LarkError &) {
            continue; // the restore itself says what went wrong
        }
        if (changes.replaced == 0 && changes.removed == 0)
            continue;
        lines.append(QStringLiteral("%1：置き換え%2日、削除%3日、追加%4日")
                         .arg(frmrestore::monthCaption(month.yyyymm))
                         .arg(changes.replaced)
                         .arg(changes.removed)
                         .arg(changes.added));
    }
    if (lines.isEmpty())
        return true;
    return services_.dialogs.askYesNo(window_,
        QStringLiteral("復元すると、今の日記の次の日が置き換わるか消えます。\n%1\n\n"
                       "今の文は以前の版に残ります。復元しますか？")
            .arg(lines.join(QLatin1Char('\n'))));
}

void BackupCommands::restoreMonths(const frmrestore &dialog)
{
    const QList<int> months = dialog.tickedMonths();
    if (months.isEmpty())
        return;
    const BackupContents &contents = dialog.contents();
    if (!confirmRestore(contents, months, dialog.merge()))
        return;
    QStringList lines;
    QString failure;
    for (const int yyyymm : months) {
        const auto month = std::find_if(contents.months().begin(), contents.months().end(),
            [yyyymm](const BackupContents::Month &m) { return m.yyyymm == yyyymm; });
        const bool merged = dialog.merge() && month->state != BackupContents::State::Missing
            && month->state != BackupContents::State::Damaged;
        try {
            const MonthRestore::Outcome outcome
                = MonthRestore::restore(services_.monthFiles, yyyymm, contents.copy(yyyymm),
                    month->modified, dialog.merge(), services_.clock.now());
            QString line = frmrestore::monthCaption(yyyymm);
            if (merged) {
                line += QStringLiteral(
                    "：バックアップから%1日、新しい方に入れ替え%2日、今のまま%3日")
                            .arg(outcome.added)
                            .arg(outcome.replaced)
                            .arg(outcome.kept);
            }
            if (!outcome.keptAside.isEmpty())
                line += QStringLiteral("（前のファイルは %1 に残しました）")
                            .arg(QDir::toNativeSeparators(outcome.keptAside));
            lines.append(line);
        } catch (const LarkError &error) {
            failure = QStringLiteral("%1 を復元できませんでした。\n%2")
                          .arg(frmrestore::monthCaption(yyyymm), error.description());
            break;
        }
    }
    // The month on screen may have been replaced: show what is stored now.
    host_.showRestoredMonths();
    QString text;
    if (!lines.isEmpty())
        text = QStringLiteral("復元しました。\n") + lines.join(QLatin1Char('\n'));
    if (!failure.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral("\n\n")) + failure;
    services_.dialogs.message(window_, text);
}
