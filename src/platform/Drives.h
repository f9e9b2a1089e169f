#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The drives of the system as the drive pickers list them. On systems without drive letters
// these are the mounted volumes that hold user files ("/" and real mounts); pseudo file systems
// and memory-backed ones are left out.
class Drives {
public:
    struct Volume {
        QString root; // native separators; no trailing separator unless it is a root ("/", "C:\")
        QString name; // the volume's label, "" when it has none
        bool ready = true;

        friend bool operator==(const Volume &, const Volume &) = default;
    };

    // One mount as the system reports it, before the choice of what counts as a drive.
    struct Mount {
        QString root;
        QByteArray fileSystemType;
        QString name;
        bool isDirectory = true; // false for a file bound over another (containers do this)
        bool ready = true;
    };

    // The volumes mounted now, "/" (or the system drive) first, then by root path.
    static QList<Volume> mounted();

    // The mounts that count as drives, sorted as mounted() returns them, each root once.
    static QList<Volume> select(const QList<Mount> &mounts);

    // The root among volumes that holds path (the longest one that is path itself or one of
    // its parent folders), or "" when none does. path is taken as absolute.
    static QString rootOf(const QList<Volume> &volumes, const QString &path);

    // True when path is root or lies below it.
    static bool holds(const QString &root, const QString &path);
};
