#include "search/SameDayList.h"

#include "storage/DateKey.h"
#include "storage/MonthFiles.h"

#include <QDateTime>

SameDayList::SameDayList(const MonthFiles &files)
    : files_(files)
{
}

QDate SameDayList::sameDayIn(int year, const QDate &day)
{
    if (day.month() == 2 && day.day() == 29 && !QDate::isLeapYear(year))
        return QDate(year, 2, 28);
    return QDate(year, day.month(), day.day());
}

QString SameDayList::firstLines(const QString &text)
{
    QStringList lines;
    for (const QStringView line : QStringView(text).tokenize(u'\n')) {
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        lines.append(trimmed.toString());
        if (lines.size() == MaxLines)
            break;
    }
    QString joined = lines.join(QStringLiteral(" / "));
    if (joined.size() > MaxLength)
        joined = joined.left(MaxLength - 1) + QStringLiteral("…");
    return joined;
}

QString SameDayList::caption(const SameDayRow &row)
{
    static const char16_t *const weekdays[7] = { u"月", u"火", u"水", u"木", u"金", u"土", u"日" };
    return QStringLiteral("%1（%2）　%3")
        .arg(dateKey(row.day), QString::fromUtf16(weekdays[row.day.dayOfWeek() - 1]), row.lines);
}

SameDayList::Outcome SameDayList::before(const QDate &day)
{
    Outcome outcome;
    if (!day.isValid())
        return outcome;
    const std::map<int, MonthFileStamp> present = MonthFileStamp::ofFolder(files_.dataFolder());
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (auto month = present.rbegin(); month != present.rend(); ++month) {
        const auto &[yyyymm, stamp] = *month;
        const int year = yyyymm / 100;
        if (yyyymm % 100 != day.month() || year >= day.year())
            continue;
        auto known = months_.find(yyyymm);
        if (known == months_.end() || !known->second.settled || !(known->second.stamp == stamp)) {
            std::optional<std::vector<MonthEntry>> read
                = MonthEntries::read(yyyymm, files_.path(year, day.month()), stamp.size);
            if (!read) {
                // Not kept: the next listing tries the file again, as a lock may have passed.
                months_.erase(yyyymm);
                outcome.unreadable.append(QStringLiteral("%1/%2")
                                              .arg(year, 4, 10, QLatin1Char('0'))
                                              .arg(day.month(), 2, 10, QLatin1Char('0')));
                continue;
            }
            known = months_
                        .insert_or_assign(
                            yyyymm, Month { stamp, stamp.settledAt(now), std::move(*read) })
                        .first;
        }
        const QDate wanted = sameDayIn(year, day);
        for (const MonthEntry &entry : known->second.entries) {
            if (entry.day == wanted) {
                outcome.rows.append({ entry.day, firstLines(entry.text) });
                break;
            }
        }
    }
    return outcome;
}
