#pragma once

#include <QString>

// The desktop's file associations: which program opens a type of file.
namespace DesktopAssociations {

// The program the desktop opens files of a MIME type with, as an absolute path; "" when the
// desktop names none or the program cannot be found.
QString defaultProgram(const QString &mimeType);

} // namespace DesktopAssociations
