#pragma once

#include <QString>

// The shell's own folders on Windows (the desktop, the documents, the Start menu...), by the
// CSIDL numbers the program names them with. Windows only.
namespace ShellFolders {

// The folder's path, or "" when the system has none of that number (or it is not made yet).
QString path(qint32 csidl);

} // namespace ShellFolders
