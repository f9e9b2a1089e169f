#pragma once

#include <QString>

#include <optional>

// The desktop's store of secrets (the Secret Service of GNOME or KDE; on Windows the
// Credential Manager), holding the program's secrets by key. Tests hand in a fake.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    // The secret kept under key; nothing when there is none or the store cannot be reached.
    virtual std::optional<QString> read(const QString &key) = 0;
    // Keeps secret under key in place of any earlier one. False when the store refused.
    virtual bool write(const QString &key, const QString &secret) = 0;
    // Removes the secret under key; true also when there was none.
    virtual bool remove(const QString &key) = 0;
};

// A store that keeps nothing, for tools and benchmarks that never set a secret.
class NoSecretStore : public SecretStore {
public:
    std::optional<QString> read(const QString &) override { return std::nullopt; }
    bool write(const QString &, const QString &) override { return false; }
    bool remove(const QString &) override { return true; }
};
