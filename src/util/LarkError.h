#pragma once

#include "util/FailureKind.h"

#include <QString>

#include <stdexcept>

// An error as the engine, the file system or the component reports it: a number and a
// description, and the kind of failure where a user can do something about it. One that no
// handler absorbs ends the program after a message showing them.
class LarkError : public std::runtime_error {
public:
    LarkError(int number, const QString &description, FailureKind kind = FailureKind::Other)
        : std::runtime_error(description.toStdString())
        , number_(number)
        , description_(description)
        , kind_(kind)
    {
    }

    int number() const { return number_; }
    const QString &description() const { return description_; }
    FailureKind kind() const { return kind_; }

private:
    int number_;
    QString description_;
    FailureKind kind_;
};
