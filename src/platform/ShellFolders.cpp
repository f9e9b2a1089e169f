#include "platform/ShellFolders.h"

// windows.h first: the others build on it.
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

namespace ShellFolders {

QString path(qint32 csidl)
{
    const KNOWNFOLDERID *id = nullptr;
    switch (csidl) {
    case 0:
        id = &FOLDERID_Desktop;
        break;
    case 2:
        id = &FOLDERID_Programs;
        break;
    case 5:
        id = &FOLDERID_Documents;
        break;
    case 6:
        id = &FOLDERID_Favorites;
        break;
    case 7:
        id = &FOLDERID_Startup;
        break;
    case 8:
        id = &FOLDERID_Recent;
        break;
    case 9:
        id = &FOLDERID_SendTo;
        break;
    case 11:
        id = &FOLDERID_StartMenu;
        break;
    case 13:
        id = &FOLDERID_Music;
        break;
    case 14:
        id = &FOLDERID_Videos;
        break;
    case 20:
        id = &FOLDERID_Fonts;
        break;
    case 26:
        id = &FOLDERID_RoamingAppData;
        break;
    case 28:
        id = &FOLDERID_LocalAppData;
        break;
    case 32:
        id = &FOLDERID_InternetCache;
        break;
    case 39:
        id = &FOLDERID_Pictures;
        break;
    case 40:
        id = &FOLDERID_Profile;
        break;
    default:
        return QString();
    }
    // Not created when missing: the program only reads where the folder is.
    PWSTR found = nullptr;
    QString result;
    if (SUCCEEDED(::SHGetKnownFolderPath(*id, KF_FLAG_DONT_VERIFY, nullptr, &found)))
        result = QString::fromWCharArray(found);
    ::CoTaskMemFree(found);
    return result;
}

} // namespace ShellFolders
