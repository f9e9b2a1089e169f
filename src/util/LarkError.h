#pragma once

#include <QString>

#include <stdexcept>

// An error as the engine, the file system or the component reports it: a number and a
// description. One that no handler absorbs ends the program after a message showing both.
class LarkError : public std::runtime_error {
public:
    LarkError(int number, const QString &description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description)
    {
    }

    int number() const { return number_; }
    const QString &description() const { return description_; }

private:
    int number_;
    QString description_;
};
