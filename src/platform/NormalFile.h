#pragma once

#include <QString>

// True when path names an existing file that is neither a folder, nor hidden, nor a system
// file: what the program takes as a file that is really there for the user.
bool isNormalFile(const QString &path);
