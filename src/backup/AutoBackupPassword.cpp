#include "backup/AutoBackupPassword.h"

#include "app/ini.h"
#include "platform/SecretStore.h"

namespace {

const QString SecretKey = QStringLiteral("autobackup-password");

} // namespace

QString backupPasswordProblem(const QString &password, const QString &confirmation)
{
    if (password.isEmpty() && confirmation.isEmpty())
        return {};
    if (password.size() < AutoBackupPassword::MinimumLength)
        return QStringLiteral("パスワードは%1文字以上にしてください。")
            .arg(AutoBackupPassword::MinimumLength);
    if (password != confirmation)
        return QStringLiteral("確認のパスワードが一致しません。");
    return {};
}

bool AutoBackupPassword::isSet() const
{
    return settings_.iniread(SettingsKeys::AutoBackupEncrypted) == QLatin1String("1");
}

std::optional<QString> AutoBackupPassword::password() const
{
    if (!isSet())
        return QString();
    const std::optional<QString> kept = secrets_.read(SecretKey);
    if (!kept || kept->isEmpty())
        return std::nullopt;
    return kept;
}

bool AutoBackupPassword::set(const QString &password) const
{
    if (password.isEmpty()) {
        // The store first: with the flag left behind, a backup finds no password and is
        // left out rather than made in the clear.
        if (!secrets_.remove(SecretKey))
            return false;
        return settings_.iniwrite(SettingsKeys::AutoBackupEncrypted, QStringLiteral("0")) != 0;
    }
    if (!secrets_.write(SecretKey, password))
        return false;
    return settings_.iniwrite(SettingsKeys::AutoBackupEncrypted, QStringLiteral("1")) != 0;
}
