#include "monthsource/DateSteps.h"

#include "util/LarkError.h"

#include <limits>

namespace {

constexpr int OverflowError = 6;
constexpr int InvalidCallError = 5;

} // namespace

qint16 DateSteps::checkedYear(int year)
{
    if (year < std::numeric_limits<qint16>::min() || year > std::numeric_limits<qint16>::max())
        throw LarkError(OverflowError, QStringLiteral("オーバーフローしました。"));
    return static_cast<qint16>(year);
}

YearMonth DateSteps::nextMonth(YearMonth from)
{
    if (from.month >= 12)
        return { checkedYear(from.year + 1), 1 };
    return { from.year, static_cast<quint8>(from.month + 1) };
}

YearMonth DateSteps::previousMonth(YearMonth from)
{
    if (from.month <= 1)
        return { checkedYear(from.year - 1), 12 };
    return { from.year, static_cast<quint8>(from.month - 1) };
}

YearMonth DateSteps::nextYear(YearMonth from)
{
    return { checkedYear(from.year + 1), from.month };
}

YearMonth DateSteps::previousYear(YearMonth from)
{
    return { checkedYear(from.year - 1), from.month };
}

QDate DateSteps::firstDay(YearMonth month)
{
    const QDate first(month.year, month.month, 1);
    if (!first.isValid())
        throw LarkError(
            InvalidCallError, QStringLiteral("プロシージャの呼び出し、または引数が不正です。"));
    return first;
}

YearMonth DateSteps::monthOf(const QDate &date)
{
    return { checkedYear(date.year()), static_cast<quint8>(date.month()) };
}

QString DateSteps::monthKey(YearMonth month)
{
    return QStringLiteral("%1%2")
        .arg(month.year, 4, 10, QLatin1Char('0'))
        .arg(month.month, 2, 10, QLatin1Char('0'));
}

YearMonth DateSteps::monthOfKey(const QString &key)
{
    bool yearOk = false;
    bool monthOk = false;
    const int year = key.left(key.size() - 2).toInt(&yearOk);
    const int month = key.right(2).toInt(&monthOk);
    if (key.size() < 3 || !yearOk || !monthOk || month < 1 || month > 12)
        throw LarkError(
            InvalidCallError, QStringLiteral("プロシージャの呼び出し、または引数が不正です。"));
    return { checkedYear(year), static_cast<quint8>(month) };
}

QString DateSteps::heading(YearMonth month)
{
    return QStringLiteral("%1年%2月").arg(month.year, 4, 10, QLatin1Char('0')).arg(month.month);
}

qint16 DateSteps::weekdayCell(const QDate &date)
{
    // Qt counts Monday 1 to Sunday 7; the grid starts on Sunday.
    return static_cast<qint16>(date.dayOfWeek() % 7 + 1);
}
