#pragma once

#include <QString>

#include <stdexcept>

// A source that cannot be taken in: the message for the user, naming the source and the reason
// (an encrypted diary, a file that is not what its kind says). Nothing of the diary is touched.
class ImportError : public std::runtime_error {
public:
    explicit ImportError(const QString &message)
        : std::runtime_error(message.toStdString())
        , message_(message)
    {
    }

    const QString &message() const { return message_; }

private:
    QString message_;
};
