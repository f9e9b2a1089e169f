#include "monthsource/DayHeading.h"

#include "monthsource/JapaneseHolidays.h"

#include <QDateTime>

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace {

// The calendar and the era's name format, made once for each thread that writes headings (the
// PDF is laid out on a worker thread); ICU's objects are not shared between threads.
struct EraCalendar {
    std::unique_ptr<icu::Calendar> calendar;
    std::unique_ptr<icu::SimpleDateFormat> eraName;
    bool usable = false;

    EraCalendar()
    {
        const icu::Locale japanese("ja_JP@calendar=japanese");
        UErrorCode status = U_ZERO_ERROR;
        // In UTC, so that noon UTC of a day is that day whatever the machine's zone.
        calendar.reset(
            icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), japanese, status));
        if (U_FAILURE(status) || !calendar)
            return;
        eraName = std::make_unique<icu::SimpleDateFormat>(
            icu::UnicodeString(u"GGGG"), japanese, status);
        if (U_FAILURE(status))
            return;
        eraName->adoptCalendar(calendar->clone());
        usable = true;
    }
};

EraCalendar &eraCalendar()
{
    thread_local EraCalendar calendar;
    return calendar;
}

} // namespace

QString eraYear(const QDate &date)
{
    if (!date.isValid() || date < QDate(1873, 1, 1))
        return QString();
    EraCalendar &era = eraCalendar();
    if (!era.usable)
        return QString();
    const UDate moment = UDate(QDateTime(date, QTime(12, 0), Qt::UTC).toMSecsSinceEpoch());
    UErrorCode status = U_ZERO_ERROR;
    era.calendar->setTime(moment, status);
    const int year = era.calendar->get(UCAL_YEAR, status);
    if (U_FAILURE(status))
        return QString();
    icu::UnicodeString name;
    era.eraName->format(moment, name);
    const QString eraText
        = QString(reinterpret_cast<const QChar *>(name.getBuffer()), name.length());
    if (eraText.isEmpty())
        return QString();
    return year == 1 ? eraText + QStringLiteral("元年")
                     : eraText + QStringLiteral("%1年").arg(year);
}

QStringList calendarNotes(const QDate &date)
{
    QStringList notes;
    const QString holiday = holidayName(date);
    if (!holiday.isEmpty())
        notes += holiday.split(u'\n');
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
    const QString era = eraYear(date);
    if (!era.isEmpty())
        parts.append(era);
    parts += calendarNotes(date);
    return parts.join(u' ');
}
