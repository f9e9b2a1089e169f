#pragma once

#include "platform/SystemActions.h"

// The desktop's own actions: QDesktopServices for "Open" (xdg-open on Linux), QProcess to start
// a program, and an immediate exit.
class DesktopSystemActions : public SystemActions {
public:
    void open(const QString &path, const QString &workingFolder = QString()) override;
    bool startProgram(const QString &path) override;
    [[noreturn]] void endProgram() override;
};
