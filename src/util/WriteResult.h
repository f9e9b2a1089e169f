#pragma once

#include <QString>

#include <utility>

// The outcome of writing a file: written, or failed for a reason in the system's words. It must
// be looked at; a caller that lets a failure pass says why beside the call.
class [[nodiscard]] WriteResult {
public:
    static WriteResult written() { return WriteResult(QString()); }
    // reason is never empty: a failure always has words.
    static WriteResult failed(QString reason)
    {
        return WriteResult(reason.isEmpty() ? QStringLiteral("Unknown error") : std::move(reason));
    }

    bool ok() const { return reason_.isEmpty(); }
    // Why the write failed; "" when it did not.
    const QString &reason() const { return reason_; }

private:
    explicit WriteResult(QString reason)
        : reason_(std::move(reason))
    {
    }

    QString reason_;
};
