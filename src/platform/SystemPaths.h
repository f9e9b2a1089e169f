#pragma once

#include "util/cPath.h"

#include <QString>

// The folders and programs a path is completed with, asked of the system: the Windows and system
// folders, the shell's folders by their numbers (cPath::Desktop and the others), and the program
// that opens a file. Each folder comes back in the path's style with its separator at the end, a
// lone separator when the system has none.
namespace SystemPaths {

QString windowsDirectory(const cPath &style);
QString systemDirectory(const cPath &style);
QString specialFolder(const cPath &style, qint32 folderType);
// The program the desktop opens the path's file with, as an absolute path; "" when the file is
// missing or nothing opens it.
QString execFileFromDataFile(const cPath &file);

} // namespace SystemPaths
