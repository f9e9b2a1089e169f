#pragma once

#include "platform/Registry.h"

#include <QMap>
#include <QPair>

// A registry holding just the keys and values a test puts into it.
class FakeRegistry : public Registry {
public:
    // Creates the key, with no values.
    void addKey(Root root, const QString &keyPath) { keys_[{ int(root), keyPath }]; }
    void set(Root root, const QString &keyPath, const QString &valueName, quint32 type,
        const QByteArray &data)
    {
        keys_[{ int(root), keyPath }][valueName] = Value { type, data };
    }

    bool keyExists(Root root, const QString &keyPath) const override
    {
        return keys_.contains({ int(root), keyPath });
    }
    std::optional<Value> query(
        Root root, const QString &keyPath, const QString &valueName) const override
    {
        const auto key = keys_.constFind({ int(root), keyPath });
        if (key == keys_.constEnd() || !key->contains(valueName))
            return std::nullopt;
        return key->value(valueName);
    }

private:
    QMap<QPair<int, QString>, QMap<QString, Value>> keys_;
};
