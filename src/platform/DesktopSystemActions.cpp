#include "platform/DesktopSystemActions.h"

#include "platform/CurrentFolder.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

void DesktopSystemActions::open(const QString &path, const QString &workingFolder)
{
    // An empty path names nothing (a page saved under a bare name has no folder to show); it is
    // not the current directory.
    if (path.isEmpty())
        return;
    // Whatever the desktop starts inherits our current directory, so the working folder is made
    // current for the call and the previous one restored afterwards. On Windows the toolkit
    // asks ShellExecuteW to "open" the file, which starts its program in that folder.
    const QUrl url = QUrl::fromLocalFile(QDir::current().absoluteFilePath(path));
    const QString previous = QDir::currentPath();
    const bool moved = !workingFolder.isEmpty() && !CurrentFolder::enter(workingFolder);
    QDesktopServices::openUrl(url);
    // Should the previous folder have gone meanwhile, the working folder simply stays current.
    if (moved)
        (void)CurrentFolder::enter(previous);
}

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
