#pragma once

#include <QString>

#include <system_error>

// The process's current drive and directory, which start-up, the grid fill, compaction (all
// three through app/CurrentFolderOwner), the template commands and the desktop's "Open" change
// in turn. This is the one place that calls the system to change it.
class CurrentFolder {
public:
    static constexpr int PathNotFound = 76;

    // Makes the drive of folder and then folder itself current (one step where there are no
    // drive letters). The system's error when it cannot; the current directory is then
    // unchanged.
    [[nodiscard]] static std::error_code enter(const QString &folder);
    // The same, throwing LarkError PathNotFound, naming the folder, when it cannot.
    static void change(const QString &folder);
};
