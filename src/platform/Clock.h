#pragma once

#include <QDate>
#include <QDateTime>

#include <optional>

// Today's date and the current time. Tests pin it to a moment of their choice.
class Clock {
public:
    QDateTime now() const;
    QDate today() const { return now().date(); }

    void pin(const QDateTime &moment) { pinned_ = moment; }

private:
    std::optional<QDateTime> pinned_;
};
