#pragma once

#include "platform/SecretStore.h"

// The desktop's secret store through QtKeychain: the Secret Service (GNOME Keyring, KWallet)
// on Linux, the Credential Manager on Windows, under the service name "larkpage". Each call
// waits for the store, which may first ask the user to unlock it. Never falls back to a file.
class KeychainSecretStore : public SecretStore {
public:
    std::optional<QString> read(const QString &key) override;
    bool write(const QString &key, const QString &secret) override;
    bool remove(const QString &key) override;
};
