#pragma once

#include "platform/gui/Dialogs.h"
#include "ui/AppServices.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class BackupContents;
class LarkError;
class frmrestore;
class frmversions;
class QMenu;
class QWidget;

// The way back from the main window: the earlier versions of a day, the backup, the restore and
// the automatic backups' password, with the dialogs they open. It keeps this work out of the
// window, which it reaches only through Host.
class BackupCommands : public QObject {
    Q_OBJECT
public:
    // What the commands need of the main window.
    class Host {
    public:
        virtual QDate selectedDay() const = 0;
        // Whether the selected day's stored entry could not be read (nothing may be saved over it).
        virtual bool selectedDayUnread() const = 0;
        // Stores the text box as the selected day's entry; throws as the window's save does.
        virtual void saveEntry() = 0;
        virtual void putEntryText(const QString &text) = 0;
        // The selected day's stored entry changed: whoever follows the selection is told.
        virtual void storedEntryChanged() = 0;
        // Months were restored: the day, the marks and the search results are shown afresh.
        virtual void showRestoredMonths() = 0;

    protected:
        ~Host() = default;
    };

    // window is the parent of the dialogs and the owner of this object.
    BackupCommands(AppServices &services, QWidget *window, Host &host);
    ~BackupCommands() override;

    // Adds "以前の版…", "バックアップ…" and "バックアップから復元…" to menu, in that order.
    void addFileItems(QMenu *menu);
    // Adds "自動バックアップのパスワード…" to menu.
    void addSettingsItem(QMenu *menu);

    // Shows, once, an automatic backup's failure the user has not been told of yet.
    void tellBackupFailure();
    // For a month file found damaged: the newest backup holding its month, as a sentence to add
    // to the message; "" when there is none or the failure is not damage.
    QString backupOffer(const LarkError &failure, const QDate &day) const;
    // The selection moved, or its stored entry changed: an open versions window follows it.
    void showDay(const QDate &day);

private:
    void addItem(QMenu *menu, const QString &name, const QString &caption,
        void (BackupCommands::*handler)());

    void mnuversions_Click();
    void mnubackup_Click();
    void mnurestore_Click();
    void mnuautopassword_Click();

    // Puts an earlier version back: saves the entry (so it becomes a version), then stores
    // text. False when the day's entry could not be read, so nothing may be saved over it.
    bool restoreVersion(const QString &text);
    // Before a restore that replaces or removes texts: how many days of which months, and
    // whether to go on.
    bool confirmRestore(const BackupContents &contents, const QList<int> &months, bool merge);
    // Restores the ticked months of the restore dialog and says how it went.
    void restoreMonths(const frmrestore &dialog);
    // The folders where backups are looked for: the one the user picks and the automatic one.
    QStringList backupFolders() const;

    AppServices &services_;
    QWidget *window_;
    Host &host_;
    // Created once and deleting itself when closed; it outlives the main window, detached.
    QPointer<frmversions> versions_;
    FileDialogState restoreDialog_; // the Open dialog of the restore
};
