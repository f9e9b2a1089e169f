#pragma once

#include <QString>

// The sibling program ぽるか, whose folder start-up looks for: a folder is its folder when it
// holds its executable "poruka.exe" as a normal file (neither hidden nor a system file).
class SiblingProgram {
public:
    static QString exeName() { return QStringLiteral("poruka.exe"); }
    static bool isIn(const QString &folder);
};
