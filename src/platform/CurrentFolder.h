#pragma once

#include <QString>

// The process's current drive and directory, which start-up, the grid fill, compaction and the
// template commands change in turn.
class CurrentFolder {
public:
    static constexpr int PathNotFound = 76;

    // Makes the drive of folder and then folder itself current (one step where there are no
    // drive letters). Throws LarkError PathNotFound, naming the folder, when it cannot be made
    // current; the current directory is then unchanged.
    static void change(const QString &folder);
};
