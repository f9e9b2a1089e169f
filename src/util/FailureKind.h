#pragma once

#include <QString>

#include <system_error>

// The failures a user can meet and do something about. A message names them in Japanese before
// the engine's own words, which stay for whoever reads further.
enum class FailureKind {
    Other,
    DiskFull,
    ReadOnly,
    NotADatabase,
    Locked,
    PathNotFound,
    AccessDenied,
};

// The kind of a system error code (errno on POSIX, the system's code on Windows).
FailureKind failureKindOf(const std::error_code &code);
// The Japanese description of a kind; "" for Other.
QString failureText(FailureKind kind);
