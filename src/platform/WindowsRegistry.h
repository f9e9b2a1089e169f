#pragma once

#include "platform/Registry.h"

// The system registry of Windows, read only: keys are opened with KEY_READ.
class WindowsRegistry : public Registry {
public:
    bool keyExists(Root root, const QString &keyPath) const override;
    std::optional<Value> query(
        Root root, const QString &keyPath, const QString &valueName) const override;
};
