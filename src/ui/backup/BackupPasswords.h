#pragma once

#include "backup/BackupContents.h"

#include <QString>

#include <optional>

class AutoBackupPassword;
class Dialogs;
class MonthFiles;
class QWidget;

// The passwords of backups as the menu commands ask for them.
namespace BackupPasswords {

// Asks for the optional password of a backup about to be made: true with password ("" for
// none) on OK, false when the user cancelled.
bool askForBackup(QWidget *parent, Dialogs &dialogs, QString &password);

// Opens a backup for restoring; an encrypted one asks for its password, again after a wrong
// one, until it opens or the user cancels. A backup that cannot be opened is reported. Nothing
// when it did not open.
std::optional<BackupContents> openForRestore(
    QWidget *parent, Dialogs &dialogs, const QString &path, const MonthFiles &files);

// 設定's "自動バックアップのパスワード…": sets, changes or removes the automatic backups'
// password and says what was done.
void setForAutomaticBackups(QWidget *parent, Dialogs &dialogs, const AutoBackupPassword &stored);

} // namespace BackupPasswords
