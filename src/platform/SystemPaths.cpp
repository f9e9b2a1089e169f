#include "platform/SystemPaths.h"

#include "platform/DesktopAssociations.h"
#include "platform/SystemFolders.h"
#ifdef Q_OS_WIN
#include "platform/ShellFolders.h"
#endif

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>

namespace {

// A folder that exists, or "" (which GetFullPathName turns into a lone separator).
QString existingFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir() ? QDir::toNativeSeparators(path) : QString();
}

#ifdef Q_OS_WIN

QString shellFolder(qint32 csidl)
{
    return existingFolder(ShellFolders::path(csidl));
}

#else

QString firstExistingLocation(QStandardPaths::StandardLocation location)
{
    const QStringList paths = QStandardPaths::standardLocations(location);
    for (const QString &path : paths) {
        if (!existingFolder(path).isEmpty())
            return existingFolder(path);
    }
    return QString();
}

// The folders of the desktop nearest to the shell folders of the same number. Recent, SendTo
// and Favorites have none.
QString shellFolder(qint32 csidl)
{
    using SP = QStandardPaths;
    switch (csidl) {
    case cPath::Desktop:
        return firstExistingLocation(SP::DesktopLocation);
    case cPath::Programs:
    case cPath::StartMenu:
        return firstExistingLocation(SP::ApplicationsLocation);
    case 5: // Personal, the documents folder
        return firstExistingLocation(SP::DocumentsLocation);
    case cPath::Startup: // programs started at login: the XDG autostart folder
        return existingFolder(
            SP::writableLocation(SP::GenericConfigLocation) + QStringLiteral("/autostart"));
    case 13: // My Music
        return firstExistingLocation(SP::MusicLocation);
    case 14: // My Video
        return firstExistingLocation(SP::MoviesLocation);
    case cPath::Fonts:
        return firstExistingLocation(SP::FontsLocation);
    case 26: // AppData, where programs keep their settings
        return existingFolder(SP::writableLocation(SP::GenericConfigLocation));
    case 28: // Local AppData
        return existingFolder(SP::writableLocation(SP::GenericDataLocation));
    case 32: // Internet cache
        return existingFolder(SP::writableLocation(SP::GenericCacheLocation));
    case 39: // My Pictures
        return firstExistingLocation(SP::PicturesLocation);
    case 40: // the user's profile
        return existingFolder(SP::writableLocation(SP::HomeLocation));
    default:
        return QString();
    }
}

#endif

} // namespace

QString SystemPaths::windowsDirectory(const cPath &style)
{
    return style.GetFullPathName(existingFolder(SystemFolders::windowsFolder()));
}

QString SystemPaths::systemDirectory(const cPath &style)
{
    return style.GetFullPathName(existingFolder(SystemFolders::systemFolder()));
}

QString SystemPaths::specialFolder(const cPath &style, qint32 folderType)
{
    return style.GetFullPathName(shellFolder(folderType));
}

QString SystemPaths::execFileFromDataFile(const cPath &file)
{
    // Relative names are taken in the current directory, as the shell does.
    const QString name = file.FileName();
    const QFileInfo info(name);
    if (name.isEmpty() || !info.isFile())
        return QString();
    return DesktopAssociations::defaultProgram(QMimeDatabase().mimeTypeForFile(info).name());
}
