#include "platform/WindowsRegistry.h"

#include "platform/TextCodec.h"

#include <windows.h>

namespace {

HKEY rootKey(Registry::Root root)
{
    switch (root) {
    case Registry::Root::ClassesRoot:
        return HKEY_CLASSES_ROOT;
    case Registry::Root::CurrentUser:
        return HKEY_CURRENT_USER;
    case Registry::Root::LocalMachine:
        return HKEY_LOCAL_MACHINE;
    case Registry::Root::Users:
        return HKEY_USERS;
    }
    return HKEY_LOCAL_MACHINE;
}

const wchar_t *wide(const QString &text)
{
    return reinterpret_cast<const wchar_t *>(text.utf16());
}

// An open key, closed at the end of the scope.
class Key {
public:
    Key(Registry::Root root, const QString &path)
    {
        if (::RegOpenKeyExW(rootKey(root), wide(path), 0, KEY_READ, &key_) != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~Key()
    {
        if (key_)
            ::RegCloseKey(key_);
    }
    Key(const Key &) = delete;
    Key &operator=(const Key &) = delete;
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

} // namespace

bool WindowsRegistry::keyExists(Root root, const QString &keyPath) const
{
    return Key(root, keyPath).get() != nullptr;
}

std::optional<Registry::Value> WindowsRegistry::query(
    Root root, const QString &keyPath, const QString &valueName) const
{
    const Key key(root, keyPath);
    if (!key.get())
        return std::nullopt;
    DWORD type = 0;
    DWORD size = 0;
    if (::RegQueryValueExW(key.get(), wide(valueName), nullptr, &type, nullptr, &size)
        != ERROR_SUCCESS)
        return std::nullopt;
    QByteArray data(qsizetype(size), '\0');
    if (::RegQueryValueExW(key.get(), wide(valueName), nullptr, &type,
            reinterpret_cast<BYTE *>(data.data()), &size)
        != ERROR_SUCCESS)
        return std::nullopt;
    data.resize(size);
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
        // Texts come back in the program's own 8-bit encoding, with their NUL.
        QString text = QString::fromWCharArray(
            reinterpret_cast<const wchar_t *>(data.constData()), data.size() / 2);
        while (text.endsWith(QChar(0)))
            text.chop(1);
        return Value { TypeString, TextCodec::system().encode(text) + '\0' };
    }
    return Value { quint32(type), data };
}
