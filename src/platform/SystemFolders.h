#pragma once

#include <QString>

// The system's own folders that programs were told to look in.
namespace SystemFolders {

// The Windows folder; elsewhere the folder of the system-wide settings, which is what programs
// looked for there. "" when the system does not say.
QString windowsFolder();
// The folder of the system's own programs and tools. "" when the system does not say.
QString systemFolder();

} // namespace SystemFolders
