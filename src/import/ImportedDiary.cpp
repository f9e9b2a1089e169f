#include "import/ImportedDiary.h"

#include "storage/DateKey.h"

#include <algorithm>

void ImportedDiary::add(const QString &what, int year, int month, int day, const QString &text,
    const QDateTime &saved, const QDateTime &at)
{
    if (year < 1900 || year > 2099) {
        skip(what, QStringLiteral("日付が1900年から2099年の外です。"));
        return;
    }
    const QDate date(year, month, day);
    if (!date.isValid()) {
        skip(what, QStringLiteral("日付が正しくありません。"));
        return;
    }
    if (text.isEmpty())
        return;
    pieces_[date].append(Piece { at, order_++, text, saved });
}

void ImportedDiary::skip(const QString &what, const QString &reason)
{
    skipped_.append(Skipped { what, reason });
}

QMap<int, QMap<QString, ImportedDiary::Day>> ImportedDiary::months() const
{
    QMap<int, QMap<QString, Day>> months;
    for (auto it = pieces_.cbegin(); it != pieces_.cend(); ++it) {
        QList<Piece> pieces = it.value();
        std::stable_sort(pieces.begin(), pieces.end(), [](const Piece &a, const Piece &b) {
            if (a.at.isValid() != b.at.isValid())
                return !a.at.isValid();
            if (a.at != b.at)
                return a.at < b.at;
            return a.order < b.order;
        });
        Day day;
        for (const Piece &piece : pieces) {
            if (!day.text.isEmpty())
                day.text += QStringLiteral("\r\n\r\n");
            day.text += piece.text;
            if (!day.saved.isValid() || piece.saved > day.saved)
                day.saved = piece.saved;
        }
        const QDate date = it.key();
        months[date.year() * 100 + date.month()].insert(dateKey(date), day);
    }
    return months;
}

QString ImportedDiary::toStoredText(const QString &text)
{
    QString stored;
    stored.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n' && (i == 0 || text[i - 1] != u'\r'))
            stored += u'\r';
        stored += c;
    }
    return stored;
}
