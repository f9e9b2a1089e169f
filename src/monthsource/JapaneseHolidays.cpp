#include "monthsource/JapaneseHolidays.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QStringList>

#include <cmath>
#include <limits>

namespace {

constexpr int Open = std::numeric_limits<int>::max();

// Dates as yyyymmdd numbers, so that the rules' starting days can be constants.
constexpr qint64 dayNumber(int year, int month, int day)
{
    return qint64(year) * 10000 + month * 100 + day;
}
qint64 dayNumber(const QDate &date)
{
    return dayNumber(date.year(), date.month(), date.day());
}

// The Act on National Holidays came into force on 20 July 1948.
constexpr qint64 ActStart = dayNumber(1948, 7, 20);
// Substitute holidays for national holidays on a Sunday, from 12 April 1973.
constexpr qint64 SubstituteStart = dayNumber(1973, 4, 12);
// Citizens' holidays for a day between two national holidays, from 27 December 1985.
constexpr qint64 CitizensHolidayStart = dayNumber(1985, 12, 27);
// Until 2006 a citizens' holiday could not fall on a Sunday or on a substitute holiday; from
// 2007 it may fall on any day that is not a national holiday.
constexpr qint64 RevisedRulesStart = dayNumber(2007, 1, 1);

enum class Kind { Fixed, NthMonday, VernalEquinox, AutumnalEquinox };

// One national holiday as one law defined it, in force from year `from` to year `until`.
struct Rule {
    const char16_t *name;
    Kind kind;
    int month;
    int day; // Fixed: the day of the month; NthMonday: which Monday of the month
    int from;
    int until;
};

// The national holidays ("国民の祝日"), including the days that the accession act and the acts
// for the 2020 and 2021 games made or moved and count as national holidays.
constexpr Rule NationalHolidays[] = {
    { u"元日", Kind::Fixed, 1, 1, 1948, Open },
    { u"成人の日", Kind::Fixed, 1, 15, 1948, 1999 },
    { u"成人の日", Kind::NthMonday, 1, 2, 2000, Open },
    { u"建国記念の日", Kind::Fixed, 2, 11, 1967, Open },
    { u"天皇誕生日", Kind::Fixed, 2, 23, 2020, Open },
    { u"春分の日", Kind::VernalEquinox, 3, 0, 1948, Open },
    { u"天皇誕生日", Kind::Fixed, 4, 29, 1948, 1988 },
    { u"みどりの日", Kind::Fixed, 4, 29, 1989, 2006 },
    { u"昭和の日", Kind::Fixed, 4, 29, 2007, Open },
    { u"天皇の即位の日", Kind::Fixed, 5, 1, 2019, 2019 },
    { u"憲法記念日", Kind::Fixed, 5, 3, 1948, Open },
    { u"みどりの日", Kind::Fixed, 5, 4, 2007, Open },
    { u"こどもの日", Kind::Fixed, 5, 5, 1948, Open },
    { u"海の日", Kind::Fixed, 7, 20, 1996, 2002 },
    { u"海の日", Kind::NthMonday, 7, 3, 2003, 2019 },
    { u"海の日", Kind::Fixed, 7, 23, 2020, 2020 },
    { u"海の日", Kind::Fixed, 7, 22, 2021, 2021 },
    { u"海の日", Kind::NthMonday, 7, 3, 2022, Open },
    { u"スポーツの日", Kind::Fixed, 7, 24, 2020, 2020 },
    { u"スポーツの日", Kind::Fixed, 7, 23, 2021, 2021 },
    { u"山の日", Kind::Fixed, 8, 11, 2016, 2019 },
    { u"山の日", Kind::Fixed, 8, 10, 2020, 2020 },
    { u"山の日", Kind::Fixed, 8, 8, 2021, 2021 },
    { u"山の日", Kind::Fixed, 8, 11, 2022, Open },
    { u"敬老の日", Kind::Fixed, 9, 15, 1966, 2002 },
    { u"敬老の日", Kind::NthMonday, 9, 3, 2003, Open },
    { u"秋分の日", Kind::AutumnalEquinox, 9, 0, 1948, Open },
    { u"体育の日", Kind::Fixed, 10, 10, 1966, 1999 },
    { u"体育の日", Kind::NthMonday, 10, 2, 2000, 2019 },
    { u"スポーツの日", Kind::NthMonday, 10, 2, 2022, Open },
    { u"即位礼正殿の儀の行われる日", Kind::Fixed, 10, 22, 2019, 2019 },
    { u"文化の日", Kind::Fixed, 11, 3, 1948, Open },
    { u"勤労感謝の日", Kind::Fixed, 11, 23, 1948, Open },
    { u"天皇誕生日", Kind::Fixed, 12, 23, 1989, 2018 },
};

// Days that a law of their own made holidays. They are not national holidays, so they give
// rise to no substitute or citizens' holiday (none of them could have).
struct SingleDay {
    qint64 day;
    const char16_t *name;
};

constexpr SingleDay SingleDays[] = {
    { dayNumber(1959, 4, 10), u"皇太子明仁親王の結婚の儀" },
    { dayNumber(1989, 2, 24), u"昭和天皇の大喪の礼" },
    { dayNumber(1990, 11, 12), u"即位礼正殿の儀" },
    { dayNumber(1993, 6, 9), u"皇太子徳仁親王の結婚の儀" },
};

// The equinox day from the approximation int(C + 0.242194 (Y - 1980) - L), where L counts the
// leap days since 1980: floor((Y - 1980) / 4). Before 1980 the formula is published with
// int((Y - 1983) / 4) truncated toward zero, which is the same number. The constant C belongs
// to the year's span; outside 1900 to 2150 there is none and so no date.
QDate equinoxDay(int year, int month, double before1980, double from1980, double from2100)
{
    if (year < 1900 || year > 2150)
        return QDate();
    const int sinceEpoch = year - 1980;
    const int leapDays = sinceEpoch >= 0 ? sinceEpoch / 4 : -((3 - sinceEpoch) / 4);
    const double constant = year < 1980 ? before1980 : year < 2100 ? from1980 : from2100;
    const int day = int(std::floor(constant + 0.242194 * sinceEpoch - leapDays));
    return QDate(year, month, day);
}

QDate nthMonday(int year, int month, int n)
{
    const QDate first(year, month, 1);
    const int firstMonday = 1 + (8 - first.dayOfWeek()) % 7;
    return QDate(year, month, firstMonday + 7 * (n - 1));
}

QDate ruleDate(const Rule &rule, int year)
{
    switch (rule.kind) {
    case Kind::Fixed:
        return QDate(year, rule.month, rule.day);
    case Kind::NthMonday:
        return nthMonday(year, rule.month, rule.day);
    case Kind::VernalEquinox:
        return vernalEquinoxDay(year);
    case Kind::AutumnalEquinox:
        return autumnalEquinoxDay(year);
    }
    return QDate();
}

// One year's national holidays, in the order of the rules that make them.
struct NationalHoliday {
    qint64 day;
    const char16_t *name;
};

QList<NationalHoliday> nationalHolidaysOf(int year)
{
    // Each day of a month shown asks about itself and its neighbours several times over; the
    // rules are worked out once a year instead. One cache for every thread (the calendar is
    // warmed up on one of its own): a thread_local one is destroyed after its storage is gone
    // under MinGW's emulated thread-local storage, which crashed the Windows build when such a
    // thread ended.
    static QMutex lock;
    static QHash<int, QList<NationalHoliday>> years;
    const QMutexLocker locked(&lock);
    if (const auto known = years.constFind(year); known != years.cend())
        return *known;
    QList<NationalHoliday> holidays;
    for (const Rule &rule : NationalHolidays) {
        if (year < rule.from || year > rule.until)
            continue;
        const QDate date = ruleDate(rule, year);
        if (date.isValid())
            holidays.append({ dayNumber(date), rule.name });
    }
    years.insert(year, holidays);
    return holidays;
}

QStringList nationalHolidayNames(const QDate &date)
{
    QStringList names;
    if (!date.isValid() || dayNumber(date) < ActStart)
        return names;
    const qint64 day = dayNumber(date);
    const QList<NationalHoliday> holidays = nationalHolidaysOf(date.year());
    for (const NationalHoliday &holiday : holidays) {
        if (holiday.day == day)
            names.append(QString::fromUtf16(holiday.name));
    }
    return names;
}

bool isNationalHoliday(const QDate &date)
{
    return !nationalHolidayNames(date).isEmpty();
}

// The substitute for a national holiday on a Sunday: the first day after it that is not a
// national holiday itself. Until 2006 the law named the Monday after it; no such Monday was ever
// a national holiday, so the two readings give the same days.
bool isSubstituteHoliday(const QDate &date)
{
    if (!date.isValid() || isNationalHoliday(date))
        return false;
    for (QDate d = date.addDays(-1); isNationalHoliday(d); d = d.addDays(-1)) {
        if (d.dayOfWeek() == Qt::Sunday)
            return dayNumber(d) >= SubstituteStart;
    }
    return false;
}

// A day between two national holidays that is not one itself; before 2007 neither a Sunday
// nor a substitute holiday.
bool isCitizensHoliday(const QDate &date)
{
    if (!date.isValid() || dayNumber(date) < CitizensHolidayStart || isNationalHoliday(date))
        return false;
    if (!isNationalHoliday(date.addDays(-1)) || !isNationalHoliday(date.addDays(1)))
        return false;
    if (dayNumber(date) < RevisedRulesStart)
        return date.dayOfWeek() != Qt::Sunday && !isSubstituteHoliday(date);
    return true;
}

} // namespace

QDate vernalEquinoxDay(int year)
{
    return equinoxDay(year, 3, 20.8357, 20.8431, 21.8510);
}

QDate autumnalEquinoxDay(int year)
{
    return equinoxDay(year, 9, 23.2588, 23.2488, 24.2488);
}

QString holidayName(const QDate &date)
{
    if (!date.isValid())
        return QString();
    QStringList names = nationalHolidayNames(date);
    for (const SingleDay &single : SingleDays) {
        if (single.day == dayNumber(date))
            names.append(QString::fromUtf16(single.name));
    }
    if (isSubstituteHoliday(date))
        names.append(QStringLiteral("振替休日"));
    if (isCitizensHoliday(date))
        names.append(QStringLiteral("国民の休日"));
    return names.join(QLatin1Char('\n'));
}
