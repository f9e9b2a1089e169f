#include "monthsource/DayHeading.h"

#include "monthsource/JapaneseEra.h"
#include "monthsource/JapaneseHolidays.h"
#include "monthsource/SeasonalDays.h"

QStringList calendarNotes(const QDate &date)
{
    QStringList notes;
    const QString holiday = holidayName(date);
    if (!holiday.isEmpty())
        notes += holiday.split(u'\n');
    const QString seasonal = seasonalDayNames(date);
    if (!seasonal.isEmpty())
        notes.append(seasonal);
    return notes;
}

QString dayDate(const QDate &date)
{
    if (!date.isValid())
        return QString();
    static const QString weekdays[]
        = { QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"), QStringLiteral("木"),
              QStringLiteral("金"), QStringLiteral("土"), QStringLiteral("日") };
    return QStringLiteral("%1年%2月%3日(%4)")
        .arg(date.year())
        .arg(date.month())
        .arg(date.day())
        .arg(weekdays[date.dayOfWeek() - 1]);
}

QString dayHeading(const QDate &date)
{
    if (!date.isValid())
        return QString();
    QStringList parts { dayDate(date) };
    const QString era = japaneseEraYear(date);
    if (!era.isEmpty())
        parts.append(era);
    parts += calendarNotes(date);
    return parts.join(u' ');
}
