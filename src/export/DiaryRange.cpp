#include "export/DiaryRange.h"

#include "storage/DateKey.h"
#include "storage/MonthDatabase.h"
#include "storage/MonthFiles.h"
#include "util/LarkError.h"

#include <QFileInfo>

#include <algorithm>

namespace {

QString dayCaption(const QDate &date)
{
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

// Waits this long for a month being saved, as the search does: a save holds its file briefly.
constexpr int LockWaitMs = 2000;

} // namespace

QString DiaryRange::caption() const
{
    return dayCaption(from) + QStringLiteral("〜") + dayCaption(to);
}

DiaryRange DiaryRange::month(const QDate &today)
{
    const QDate first(today.year(), today.month(), 1);
    return { first, first.addMonths(1).addDays(-1) };
}

DiaryRange DiaryRange::year(const QDate &today)
{
    return { QDate(today.year(), 1, 1), QDate(today.year(), 12, 31) };
}

DiaryRange DiaryRange::everything(const MonthFiles &files, const QDate &today)
{
    const QList<int> months = files.months();
    if (months.isEmpty())
        return month(today);
    const QDate first(months.constFirst() / 100, months.constFirst() % 100, 1);
    const QDate last(months.constLast() / 100, months.constLast() % 100, 1);
    return { first, last.addMonths(1).addDays(-1) };
}

QList<DiaryDay> RangeEntries::month(const MonthFiles &files, int year, int month)
{
    const QString path = files.path(year, month);
    const QFileInfo info(path);
    // An empty file holds no entries yet; it is not damaged.
    if (!info.exists() || info.size() == 0)
        return {};
    QList<DiaryDay> days;
    MonthDatabase database
        = MonthDatabase::open(path, SqliteDatabase::Access::ReadOnly, LockWaitMs);
    SqliteStatement rows = database.rowsFromLast();
    while (rows.step()) {
        if (rows.byteLength(1) == 0)
            continue;
        // Only a key the program itself would look up leads back to its day.
        const std::optional<QDate> day = dateOfKey(rows.text(0).value_or(QString()));
        if (!day || day->year() != year || day->month() != month)
            continue;
        days.append({ *day, rows.text(1).value_or(QString()) });
    }
    std::reverse(days.begin(), days.end());
    return days;
}

RangeEntries::Outcome RangeEntries::read(const MonthFiles &files, const DiaryRange &range,
    const std::function<bool(const QList<DiaryDay> &)> &visit,
    const std::function<void(int, int)> &progress)
{
    Outcome outcome;
    if (!range.isValid())
        return outcome;
    const QList<int> existing = files.months();
    QList<int> months;
    const int first = range.from.year() * 100 + range.from.month();
    const int last = range.to.year() * 100 + range.to.month();
    for (const int yyyymm : existing) {
        if (yyyymm >= first && yyyymm <= last)
            months.append(yyyymm);
    }
    for (int i = 0; i < months.size(); ++i) {
        const int yyyymm = months[i];
        QList<DiaryDay> days;
        try {
            days = month(files, yyyymm / 100, yyyymm % 100);
        } catch (const std::exception &) {
            outcome.unreadable.append(QStringLiteral("%1/%2")
                                          .arg(yyyymm / 100, 4, 10, QChar(u'0'))
                                          .arg(yyyymm % 100, 2, 10, QChar(u'0')));
        }
        days.erase(std::remove_if(days.begin(), days.end(),
                       [&](const DiaryDay &d) { return d.day < range.from || d.day > range.to; }),
            days.end());
        if (progress)
            progress(i + 1, int(months.size()));
        if (!days.isEmpty() && !visit(days)) {
            outcome.stopped = true;
            break;
        }
    }
    return outcome;
}
