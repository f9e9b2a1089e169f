#pragma once

#include "util/LarkError.h"

#include <QString>

// A backup or a restore that could not be done: the message for the user, naming the file and
// the reason, is its description. The command ends with it; the diary is as it was. A kind of
// LarkError, so that one handler takes it with every other failure; its number is 0 and its
// kind Other, so that an error boundary shows it as it shows any failure without a number.
class BackupError : public LarkError {
public:
    explicit BackupError(const QString &message)
        : LarkError(0, message)
    {
    }

    // The message for the user: the description.
    const QString &message() const { return description(); }
};

// A backup whose month files are encrypted, opened without its password (wrong() false) or
// with another one (wrong() true).
class BackupPasswordError : public BackupError {
public:
    BackupPasswordError(const QString &message, bool wrong)
        : BackupError(message)
        , wrong_(wrong)
    {
    }

    bool wrong() const { return wrong_; }

private:
    bool wrong_;
};
