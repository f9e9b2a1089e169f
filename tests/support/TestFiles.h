#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFileDevice>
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
// Why this system has no symbolic links a program sees as links, for a test's skip message; ""
// where it has them (always on POSIX). On Windows making one needs Developer Mode or the right
// to; Wine makes Unix links, which its programs see as the files they lead to.
QString noLinksHere();

// How a folder listing describes a folder that is not there: the system's own words for its
// error (ENOENT on POSIX, ERROR_PATH_NOT_FOUND on Windows).
QString missingFolderWords();
// A second name for the file at target; false when the system would not make it.
bool hardLink(const QString &target, const QString &link);

// The access rights a file given permissions shows on this system, read back from a file made
// for it: on POSIX the same bits (and the User ones of its owner); on Windows, whose files hold
// only a read-only attribute (their access follows their folder's), what Qt makes of that.
QFileDevice::Permissions shownAs(QFileDevice::Permissions permissions);
// True when the file at path is its owner's alone as this system keeps it: on POSIX no rights
// for group and others; on Windows, where the user's own folders keep a file private, the owner
// may read and write it as a file made owner-only can.
bool isOwnerOnly(const QString &path);

} // namespace TestFiles
