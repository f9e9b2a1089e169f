#pragma once

#include <QString>

#include <optional>

class SecretStore;
class ini;

// The password of backups: at least MinimumLength characters. "" when password (typed twice)
// may be used, or when both are empty (no password); otherwise what is wrong, for the user.
QString backupPasswordProblem(const QString &password, const QString &confirmation);

// The password the automatic backups are encrypted with, if the user set one. The password is
// kept in the desktop's secret store only; larkpage.ini says no more than that there is one
// ([autobackup] encrypted=1), so the store is asked only then.
class AutoBackupPassword {
public:
    static constexpr int MinimumLength = 8;

    AutoBackupPassword(const ini &settings, SecretStore &secrets)
        : settings_(settings)
        , secrets_(secrets)
    {
    }

    bool isSet() const;
    // The password for an automatic backup: "" when none is set; nothing when one is set but
    // the store cannot give it, so that no backup is then made in the clear.
    std::optional<QString> password() const;
    // Sets the password, or with "" removes it (the backups are then unencrypted). False when
    // the store or the settings file refused.
    bool set(const QString &password) const;

private:
    const ini &settings_;
    SecretStore &secrets_;
};
