#pragma once

#include <QString>

#include <stdexcept>

// A backup or a restore that could not be done: the message for the user, naming the file and
// the reason. The command ends with it; the diary is as it was.
class BackupError : public std::runtime_error {
public:
    explicit BackupError(const QString &message)
        : std::runtime_error(message.toStdString())
        , message_(message)
    {
    }

    const QString &message() const { return message_; }

private:
    QString message_;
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
