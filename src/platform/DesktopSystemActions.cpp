#include "platform/DesktopSystemActions.h"

#include "platform/CurrentFolder.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <windows.h>
#include <shellapi.h>
#endif

#ifdef Q_OS_WIN

// The shell's "open" verb, as the file's association says, with a normal window; the result is
// not looked at.
void DesktopSystemActions::open(const QString &path, const QString &workingFolder)
{
    if (path.isEmpty())
        return;
    const QString absolute = QDir::toNativeSeparators(QDir::current().absoluteFilePath(path));
    const QString folder = QDir::toNativeSeparators(workingFolder);
    ::ShellExecuteW(nullptr, L"open", reinterpret_cast<const wchar_t *>(absolute.utf16()), nullptr,
        folder.isEmpty() ? nullptr : reinterpret_cast<const wchar_t *>(folder.utf16()),
        SW_SHOWNORMAL);
}

#else

void DesktopSystemActions::open(const QString &path, const QString &workingFolder)
{
    // An empty path names nothing (a page saved under a bare name has no folder to show); it is
    // not the current directory.
    if (path.isEmpty())
        return;
    // Whatever the desktop starts inherits our current directory, so the working folder is made
    // current for the call and the previous one restored afterwards.
    const QUrl url = QUrl::fromLocalFile(QDir::current().absoluteFilePath(path));
    const QString previous = QDir::currentPath();
    const bool moved = !workingFolder.isEmpty() && !CurrentFolder::enter(workingFolder);
    QDesktopServices::openUrl(url);
    // Should the previous folder have gone meanwhile, the working folder simply stays current.
    if (moved)
        (void)CurrentFolder::enter(previous);
}

#endif

bool DesktopSystemActions::startProgram(const QString &path)
{
    return QProcess::startDetached(path, {});
}

void DesktopSystemActions::endProgram()
{
    // No window's closing steps run: the page writers end the program right after their output.
    std::fflush(nullptr);
    std::_Exit(0);
}
