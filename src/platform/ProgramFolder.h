#pragma once

#include <QString>

// The folder of the running executable, where the settings, the month files and the page
// template live. Never the current directory, which several commands change.
class ProgramFolder {
public:
    // The folder of the running executable.
    ProgramFolder();
    // A fixed folder, for tests and tools; a relative one is made full from the current
    // directory of this moment.
    explicit ProgramFolder(const QString &folder);

    // Native separators; no trailing separator unless it is a root ("/", "C:\").
    QString path() const;
    // The path followed by one separator: what the settings module calls inidir.
    QString pathWithSeparator() const;
    // pathWithSeparator() + name.
    QString filePath(const QString &name) const;

private:
    QString path_;
};
