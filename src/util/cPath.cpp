#include "util/cPath.h"

#include "platform/DesktopAssociations.h"
#include "platform/SystemFolders.h"
#ifdef Q_OS_WIN
#include "platform/ShellFolders.h"
#endif
#include "util/TrailingSeparator.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>

namespace {

// What separates folders, and whether ":" ends a drive name.
struct Syntax {
    QChar separator;
    bool drives;
};

Syntax syntaxOf(cPath::Style style)
{
#ifdef Q_OS_WIN
    Q_UNUSED(style);
    return { u'\\', true };
#else
    if (style == cPath::Style::Windows)
        return { u'\\', true };
    return { u'/', false };
#endif
}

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

QString cPath::GetFileName() const
{
    const Syntax syntax = syntaxOf(style_);
    const qsizetype sep = fileName_.lastIndexOf(syntax.separator);
    if (sep >= 0)
        return fileName_.sliced(sep + 1);
    const qsizetype colon = syntax.drives ? fileName_.indexOf(u':') : -1;
    if (colon >= 0)
        return fileName_.sliced(colon + 1);
    return fileName_;
}

QString cPath::GetExt() const
{
    const QString name = GetFileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.sliced(dot + 1);
}

QString cPath::GetPath() const
{
    const Syntax syntax = syntaxOf(style_);
    const qsizetype sep = fileName_.lastIndexOf(syntax.separator);
    if (sep >= 0)
        return fileName_.first(sep + 1);
    const qsizetype colon = syntax.drives ? fileName_.indexOf(u':') : -1;
    if (colon >= 0)
        return fileName_.first(colon + 1) + syntax.separator;
    return QString();
}

QString cPath::AddDblQuot(bool NotCheckSpace) const
{
    if (!NotCheckSpace && !fileName_.contains(u',') && !fileName_.contains(u' '))
        return fileName_;
    // Both ends are judged on the name as given, so even an empty name gets a whole pair.
    QString quoted = fileName_;
    if (!fileName_.startsWith(u'"'))
        quoted.prepend(u'"');
    if (!fileName_.endsWith(u'"'))
        quoted.append(u'"');
    return quoted;
}

QString cPath::GetShortPathName() const
{
    // No short names here: a path that exists is its own short form.
    return !fileName_.isEmpty() && QFileInfo::exists(fileName_) ? fileName_ : QString();
}

QString cPath::GetFullPathName(const QString &PathName, const QString &FileName) const
{
    return withTrailingSeparator(PathName, syntaxOf(style_).separator) + FileName;
}

QString cPath::GetFileNameOnly() const
{
    const QString name = GetFileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.first(dot);
}

QString cPath::GetCleanFileName() const
{
    return FixCase(GetFileNameOnly()) + u'.' + FixCase(GetExt());
}

QString cPath::FixCase(const QString &text)
{
    if (text.isEmpty() || text != text.toUpper())
        return text;
    QString fixed = text.toLower();
    fixed[0] = fixed[0].toUpper();
    return fixed;
}

QString cPath::GetWindowsDirectory() const
{
    return GetFullPathName(existingFolder(SystemFolders::windowsFolder()));
}

QString cPath::GetSystemDirectory() const
{
    return GetFullPathName(existingFolder(SystemFolders::systemFolder()));
}

QString cPath::GetSpecialFolder(qint32 GetFolderType) const
{
    return GetFullPathName(shellFolder(GetFolderType));
}

QString cPath::GetExecFileFromDataFile() const
{
    // Relative names are taken in the current directory, as the shell does.
    const QFileInfo file(fileName_);
    if (fileName_.isEmpty() || !file.isFile())
        return QString();
    return DesktopAssociations::defaultProgram(QMimeDatabase().mimeTypeForFile(file).name());
}
