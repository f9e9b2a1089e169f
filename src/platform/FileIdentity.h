#pragma once

#include <QString>

// Whether two names lead to one file in the file system (a hard link, a bind mount, a link),
// as the system tells it rather than by comparing the names.
namespace FileIdentity {

// True when both exist and are the same file (the identity of their FileStatus); false when
// either is missing or unreadable.
bool same(const QString &a, const QString &b);

} // namespace FileIdentity
