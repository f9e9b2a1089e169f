#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Files a test lays out or looks into, made and read directly rather than through the code under
// test. A helper that cannot do its work fails the running test.
namespace TestFiles {

// Writes bytes to path (an empty file when none are given), replacing what was there and making
// the folders it needs.
void write(const QString &path, const QByteArray &bytes = {});
// The same, then sets the file's last-write time (local time).
void write(const QString &path, const QByteArray &bytes, const QDateTime &lastWritten);
// The bytes of the file at path; an empty array when it cannot be read.
QByteArray read(const QString &path);
// A symbolic link at link leading to target (as given: relative to the link's folder, or
// absolute); false when the system would not make it. QFile::link on POSIX; on Windows, where
// QFile::link makes a shortcut instead, a real symbolic link.
bool symlink(const QString &target, const QString &link);
// A second name for the file at target; false when the system would not make it.
bool hardLink(const QString &target, const QString &link);

} // namespace TestFiles
