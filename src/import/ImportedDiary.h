#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

// What a source holds, gathered as rows of our own month files: for each month its days' keys
// ("yyyy/MM/dd") and texts (line breaks CR LF), each with the time it was last written.
class ImportedDiary {
public:
    struct Day {
        QString text;
        QDateTime saved;
    };
    // Something of the source that is not taken in, and why.
    struct Skipped {
        QString what;
        QString reason;
    };

    // Adds an entry of the source for year/month/day. A date that is not a real one or lies
    // outside 1900 to 2099 is listed as skipped under what, never moved to another day. Several
    // entries of one day are joined in the order of at (entries without a time first, then in
    // the order they came), separated by a blank line; the day's time is the latest saved. An
    // empty text adds nothing.
    void add(const QString &what, int year, int month, int day, const QString &text,
        const QDateTime &saved, const QDateTime &at = QDateTime());
    void skip(const QString &what, const QString &reason);

    // The months, yyyymm ascending, each with its days by key.
    QMap<int, QMap<QString, Day>> months() const;
    const QList<Skipped> &skipped() const { return skipped_; }

    // The text of a source's file as an entry stores it: LF and CR LF become CR LF; every other
    // character (a lone CR included) stays as it is.
    static QString toStoredText(const QString &text);

private:
    struct Piece {
        QDateTime at;
        int order = 0;
        QString text;
        QDateTime saved;
    };
    QMap<QDate, QList<Piece>> pieces_;
    QList<Skipped> skipped_;
    int order_ = 0;
};
