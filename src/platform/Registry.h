#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Read access to the system registry. Systems without one find nothing.
class Registry {
public:
    enum class Root { ClassesRoot, CurrentUser, LocalMachine, Users };

    // Value types as the registry numbers them.
    static constexpr quint32 TypeString = 1; // REG_SZ
    static constexpr quint32 TypeDword = 4; // REG_DWORD

    struct Value {
        quint32 type = 0;
        QByteArray data; // the stored bytes; strings in the ANSI code page, NUL included
    };

    virtual ~Registry() = default;

    // False when the key cannot be opened. Keys are opened for reading only (KEY_READ): nothing
    // in the program writes to the registry.
    virtual bool keyExists(Root root, const QString &keyPath) const = 0;
    // The value, or nothing when the key or the value cannot be read.
    virtual std::optional<Value> query(
        Root root, const QString &keyPath, const QString &valueName) const = 0;
};

// The registry of a system that has none: every lookup fails.
class NoRegistry : public Registry {
public:
    bool keyExists(Root, const QString &) const override { return false; }
    std::optional<Value> query(Root, const QString &, const QString &) const override
    {
        return std::nullopt;
    }
};
