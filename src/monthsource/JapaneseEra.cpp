#include "monthsource/JapaneseEra.h"

#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/timezone.h>

#include <QMutex>

#include <memory>

namespace {

// The year Japan took up the Gregorian calendar, on its first day (明治6年1月1日).
constexpr int GregorianInJapanSince = 1873;

// QDate's Julian day of 1970-01-01, ICU's epoch.
constexpr qint64 UnixEpochJulianDay = 2440588;
constexpr double MillisecondsPerDay = 86400000.0;

// One calendar and its era names, made once: making them reads ICU's data.
struct EraCalendar {
    std::unique_ptr<icu::Calendar> calendar;
    std::unique_ptr<icu::DateFormatSymbols> symbols;
    QMutex mutex;

    EraCalendar()
    {
        const icu::Locale japanese("ja_JP@calendar=japanese");
        UErrorCode status = U_ZERO_ERROR;
        calendar.reset(
            icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), japanese, status));
        if (U_FAILURE(status))
            calendar.reset();
        status = U_ZERO_ERROR;
        symbols = std::make_unique<icu::DateFormatSymbols>(japanese, "japanese", status);
        if (U_FAILURE(status))
            symbols.reset();
    }
};

} // namespace

QString japaneseEraYear(const QDate &date)
{
    if (!date.isValid() || date.year() < GregorianInJapanSince)
        return {};
    static EraCalendar era;
    if (!era.calendar || !era.symbols)
        return {};
    const QMutexLocker lock(&era.mutex);
    UErrorCode status = U_ZERO_ERROR;
    // Noon of the day in UTC, the calendar's zone: the day, whatever ICU's day boundary.
    const double noon
        = (double(date.toJulianDay() - UnixEpochJulianDay) + 0.5) * MillisecondsPerDay;
    era.calendar->setTime(noon, status);
    const int32_t index = era.calendar->get(UCAL_ERA, status);
    const int32_t year = era.calendar->get(UCAL_YEAR, status);
    int32_t count = 0;
    const icu::UnicodeString *names = era.symbols->getEras(count);
    if (U_FAILURE(status) || !names || index < 0 || index >= count || year < 1)
        return {};
    const QString name = QString::fromUtf16(
        reinterpret_cast<const char16_t *>(names[index].getBuffer()), names[index].length());
    return name + (year == 1 ? QStringLiteral("元") : QString::number(year)) + QStringLiteral("年");
}
