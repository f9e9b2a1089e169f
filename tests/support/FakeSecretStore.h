#pragma once

#include "platform/SecretStore.h"

#include <QMap>

// A secret store in memory; refuse makes every call fail, as a locked or absent store does.
class FakeSecretStore : public SecretStore {
public:
    QMap<QString, QString> kept;
    bool refuse = false;

    std::optional<QString> read(const QString &key) override
    {
        if (refuse || !kept.contains(key))
            return std::nullopt;
        return kept.value(key);
    }
    bool write(const QString &key, const QString &secret) override
    {
        if (refuse)
            return false;
        kept.insert(key, secret);
        return true;
    }
    bool remove(const QString &key) override
    {
        if (refuse)
            return false;
        kept.remove(key);
        return true;
    }
};
