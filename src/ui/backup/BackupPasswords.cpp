#include "ui/backup/BackupPasswords.h"

#include "backup/AutoBackupPassword.h"
#include "backup/BackupError.h"
#include "platform/gui/Dialogs.h"

namespace BackupPasswords {

bool askForBackup(QWidget *parent, Dialogs &dialogs, QString &password)
{
    return dialogs.askNewPassword(parent,
        QStringLiteral("バックアップにパスワードを付けると、中の日記をAES-256で暗号化します。"
                       "付けないときは空のままOKを押してください。\n"
                       "パスワードを忘れると、このバックアップからは戻せません。"),
        password);
}

std::optional<BackupContents> openForRestore(
    QWidget *parent, Dialogs &dialogs, const QString &path, const MonthFiles &files)
{
    QString password;
    for (;;) {
        try {
            return BackupContents::open(path, files, password);
        } catch (const BackupPasswordError &error) {
            if (!dialogs.askPassword(parent,
                    error.description() + QStringLiteral("\n\nパスワードを入れてください。"),
                    password))
                return std::nullopt;
        } catch (const LarkError &error) {
            dialogs.message(parent, error.description());
            return std::nullopt;
        }
    }
}

void setForAutomaticBackups(QWidget *parent, Dialogs &dialogs, const AutoBackupPassword &stored)
{
    QString password;
    const QString state = stored.isSet()
        ? QStringLiteral("いまは自動バックアップにパスワードが付いています。")
        : QStringLiteral("いまは自動バックアップにパスワードは付いていません。");
    if (!dialogs.askNewPassword(parent,
            state
                + QStringLiteral("\n新しいパスワードを入れると、これからの自動バックアップを"
                                 "AES-256で暗号化します。パスワードはデスクトップのパスワード"
                                 "保管庫に入れ、larkpage.ini には書きません。空のままOKを押すと"
                                 "パスワードを外します。"),
            password))
        return;
    if (!stored.set(password)) {
        dialogs.message(parent,
            QStringLiteral("自動バックアップのパスワードを変えられませんでした。"
                           "デスクトップのパスワード保管庫か larkpage.ini に書き込めません。"));
        return;
    }
    dialogs.message(parent,
        password.isEmpty()
            ? QStringLiteral("自動バックアップのパスワードを外しました。"
                             "これからの自動バックアップは暗号化しません。")
            : QStringLiteral("これからの自動バックアップをパスワードで暗号化します。"));
}

} // namespace BackupPasswords
