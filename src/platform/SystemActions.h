#pragma once

#include <QString>

#include <functional>

// The system services that act outside the program: the desktop's "Open" action, starting a
// program, and ending this program at once. Tests record the calls instead.
class SystemActions {
public:
    virtual ~SystemActions() = default;

    // The desktop's "Open" action on a local file or folder, as its file associations say.
    // workingFolder, when not empty, is the current directory of whatever gets started.
    // The result is not reported: callers never look at it.
    virtual void open(const QString &path, const QString &workingFolder = QString()) = 0;

    // The same "Open" for a file the user asked to open, whose failure the user is told of:
    // failed(reason) is called, now or once the desktop has answered, when the file cannot be
    // opened (it is missing, or the desktop has no program for it). Unless a platform can tell,
    // it opens as open() does and never fails.
    using OpenFailed = std::function<void(const QString &reason)>;
    virtual void openReporting(
        const QString &path, const QString &workingFolder, const OpenFailed &failed)
    {
        static_cast<void>(failed);
        open(path, workingFolder);
    }

    // Starts the program at path with a normal window; false when it could not be started.
    virtual bool startProgram(const QString &path) = 0;

    // Ends the program at once, without any window's closing steps. Under test the call is
    // recorded and returns, so callers return right after it.
    virtual void endProgram() = 0;
};
