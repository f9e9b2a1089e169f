#pragma once

#include "platform/SystemActions.h"

// The desktop's own actions: QDesktopServices for "Open" (xdg-open on Linux), QProcess to start
// a program, and an immediate exit.
class DesktopSystemActions : public SystemActions {
public:
    void open(const QString &path, const QString &workingFolder = QString()) override;
    // On Linux and the other free desktops the desktop's opener (xdg-open) is run here rather
    // than by QDesktopServices, which starts it and never hears how it ended: its exit says
    // whether the desktop had a program for the file. On Windows ShellExecuteW opens it and
    // answers at once whether a program is registered for the file's type.
    void openReporting(
        const QString &path, const QString &workingFolder, const OpenFailed &failed) override;
    // What xdg-open's exit code and its last line of errors mean, for the user.
    static QString openerFailure(int exitCode, const QString &errors);
    bool startProgram(const QString &path) override;
    [[noreturn]] void endProgram() override;
};
