#include "monthsource/MonthSource.h"

#include "monthsource/JapaneseEra.h"
#include "monthsource/JapaneseHolidays.h"
#include "monthsource/SeasonalDays.h"
#include "util/LarkError.h"

#include <QDate>

namespace {

// Weekday names as QDate numbers them, Monday = 1 to Sunday = 7.
constexpr char16_t WeekdayKanji[] = u"月火水木金土日";

// A day's tooltip: "11月5日(火)", month and day without leading zeros.
QString dayTooltip(const QDate &date)
{
    return QStringLiteral("%1月%2日(%3)")
        .arg(date.month())
        .arg(date.day())
        .arg(QChar(WeekdayKanji[date.dayOfWeek() - 1]));
}

// The line of Japan's calendar under a day's date and holiday: the era year, then the solar
// term or 雑節 of the day when it has one ("令和8年　冬至").
QString calendarLine(const QDate &date)
{
    QString line = japaneseEraYear(date);
    const QString seasonal = seasonalDayNames(date);
    if (!seasonal.isEmpty())
        line += (line.isEmpty() ? QString() : QStringLiteral("　")) + seasonal;
    return line;
}

CellColour weekdayColour(const QDate &date)
{
    switch (date.dayOfWeek()) {
    case Qt::Sunday:
        return MonthSource::Sunday;
    case Qt::Saturday:
        return MonthSource::Saturday;
    default:
        return MonthSource::Weekday;
    }
}

} // namespace

void MonthSource::GetMonth(qint16 year, quint8 month, MonthData &data) const
{
    if (month < 1 || month > 12)
        throw LarkError(InvalidArgument,
            QStringLiteral("月の指定が正しくありません（%1）。1から12までを指定してください。")
                .arg(month));
    const QDate first(year, month, 1);
    if (!first.isValid())
        throw LarkError(
            InvalidArgument, QStringLiteral("年の指定が正しくありません（%1）。").arg(year));

    for (int k = 0; k < MonthData::CellCount; ++k) {
        data.captions[k].clear();
        data.tooltips[k].clear();
        data.colours[k] = Weekday;
    }
    data.today = TodayBackground;

    // Cells run Sunday to Saturday; day 1 sits in the cell of its weekday (Sunday = cell 1).
    const int firstCell = first.dayOfWeek() % 7;
    for (int day = 1; day <= first.daysInMonth(); ++day) {
        const QDate date(year, month, day);
        const int k = firstCell + day - 1;
        data.captions[k] = QString::number(day);
        // A holiday is red whatever its weekday; its name follows the date on a line of its own,
        // and the era year and seasonal day come last.
        const QString holiday = holidayName(date);
        if (holiday.isEmpty()) {
            data.tooltips[k] = dayTooltip(date);
            data.colours[k] = weekdayColour(date);
        } else {
            data.tooltips[k] = dayTooltip(date) + QLatin1Char('\n') + holiday;
            data.colours[k] = Holiday;
        }
        const QString calendar = calendarLine(date);
        if (!calendar.isEmpty())
            data.tooltips[k] += QLatin1Char('\n') + calendar;
    }
}
