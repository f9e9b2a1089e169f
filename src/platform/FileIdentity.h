#pragma once

#include <QString>

#include <optional>

// Whether two names lead to one file in the file system (a hard link, a bind mount, a link),
// as the system tells it rather than by comparing the names.
namespace FileIdentity {

// True when both exist and are the same file; false when either is missing or unreadable.
bool same(const QString &a, const QString &b);

// What tells one state of a file from the next: the file itself (a replacement by rename is
// another file), its size and its write and change times as finely as the system keeps them.
struct State {
    quint64 device = 0;
    quint64 file = 0;
    qint64 size = 0;
    qint64 writtenNs = 0;
    qint64 changedNs = 0;

    bool operator==(const State &) const = default;
};

// The state of the file at path; nothing when there is none (or it cannot be looked at).
std::optional<State> stateOf(const QString &path);

} // namespace FileIdentity
