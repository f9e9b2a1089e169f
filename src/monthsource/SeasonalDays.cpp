#include "monthsource/SeasonalDays.h"

#include <QHash>
#include <QMutex>
#include <QTimeZone>

#include <libnova/nutation.h>
#include <libnova/solar.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double J2000 = 2451545.0;
// QDate's Julian day starts at noon UT; the Julian date of midnight UT is half a day less.
constexpr double MidnightOffset = 0.5;
constexpr double JstOffsetDays = 9.0 / 24.0;
constexpr double MeanDegreesPerDay = 360.0 / 365.242189;

// ΔT = TT − UT in seconds, from the polynomials of Espenak and Meeus ("Polynomial Expressions
// for Delta T", NASA Eclipse Web Site, 2006); outside 1860–2150 their long-term parabola.
double deltaTSeconds(double year)
{
    if (year >= 2005 && year < 2050) {
        const double t = year - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    if (year >= 1986 && year < 2005) {
        const double t = year - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * std::pow(t, 3)
            + 0.000651814 * std::pow(t, 4) + 0.00002373599 * std::pow(t, 5);
    }
    if (year >= 2050 && year < 2150) {
        const double u = (year - 1820) / 100;
        return -20 + 32 * u * u - 0.5628 * (2150 - year);
    }
    if (year >= 1961 && year < 1986) {
        const double t = year - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - std::pow(t, 3) / 718;
    }
    if (year >= 1941 && year < 1961) {
        const double t = year - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + std::pow(t, 3) / 2547;
    }
    if (year >= 1920 && year < 1941) {
        const double t = year - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * std::pow(t, 3);
    }
    if (year >= 1900 && year < 1920) {
        const double t = year - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * std::pow(t, 3)
            - 0.000197 * std::pow(t, 4);
    }
    if (year >= 1860 && year < 1900) {
        const double t = year - 1860;
        return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * std::pow(t, 3)
            - 0.0004473624 * std::pow(t, 4) + std::pow(t, 5) / 233174;
    }
    const double u = (year - 1820) / 100;
    return -20 + 32 * u * u;
}

double normalised(double degrees)
{
    const double d = std::fmod(degrees, 360.0);
    return d < 0 ? d + 360.0 : d;
}

// The sun's apparent geocentric longitude, equinox of date, at the Julian date jdUt (UT).
// libnova gives the geometric longitude from VSOP87 referred to the J2000 equinox; the
// precession in longitude since J2000 (Lieske's p_A, Meeus, Astronomical Algorithms 2nd ed.,
// eq. 21.6; the ecliptic's own motion changes a latitude-free longitude by far less than a
// second), the nutation in longitude and the aberration (−20.4898″/R, Meeus eq. 25.10) make
// it apparent and of date.
double apparentLongitude(double jdUt)
{
    const double year = 2000.0 + (jdUt - J2000) / 365.25;
    const double jde = jdUt + deltaTSeconds(year) / 86400.0;
    ln_helio_posn sun {};
    ln_get_solar_geom_coords(jde, &sun);
    ln_nutation nutation {};
    ln_get_nutation(jde, &nutation);
    const double t = (jde - J2000) / 36525.0;
    const double precession = (5029.0966 * t + 1.11113 * t * t) / 3600.0;
    return normalised(sun.L + precession + nutation.longitude - 20.4898 / 3600.0 / sun.R);
}

double julianDateOfJstMidnight(const QDate &date)
{
    return double(date.toJulianDay()) - MidnightOffset - JstOffsetDays;
}

// The Julian date (UT) at which the longitude is reached within year: a first guess from the
// mean motion (the longitude moves about 1° a day, never backwards), then secant steps.
// The sun's longitude at the start of a year, the start of every search within it.
struct YearStart {
    double jd;
    double longitude;

    explicit YearStart(int year)
        : jd(julianDateOfJstMidnight(QDate(year, 1, 1)))
        , longitude(apparentLongitude(jd))
    {
    }
};

double crossing(const YearStart &start, double longitude)
{
    const auto offset = [longitude](double jd) {
        const double off = normalised(apparentLongitude(jd) - longitude);
        return off > 180 ? off - 360 : off;
    };
    double jd = start.jd + normalised(longitude - start.longitude) / MeanDegreesPerDay;
    double off = offset(jd);
    double rate = MeanDegreesPerDay;
    for (int step = 0; step < 12 && std::abs(off) >= 1e-6; ++step) { // 1e-6° is about 0.1 s
        const double next = jd - off / rate;
        const double nextOff = offset(next);
        if (next != jd && std::abs(nextOff - off) > 1e-12)
            rate = (nextOff - off) / (next - jd);
        jd = next;
        off = nextOff;
    }
    return jd;
}

QDate jstDateOf(double jdUt)
{
    const double local = jdUt + JstOffsetDays + MidnightOffset;
    return QDate::fromJulianDay(qint64(std::floor(local)));
}

// The solar terms from 小寒 (285°, early January) on, in the order of the year.
constexpr std::array<const char16_t *, 24> TermNames { u"小寒", u"大寒", u"立春", u"雨水", u"啓蟄",
    u"春分", u"清明", u"穀雨", u"立夏", u"小満", u"芒種", u"夏至", u"小暑", u"大暑", u"立秋",
    u"処暑", u"白露", u"秋分", u"寒露", u"霜降", u"立冬", u"小雪", u"大雪", u"冬至" };

QList<SeasonalDay> computeYear(int year)
{
    QList<SeasonalDay> days;
    const auto add = [&days](const QDate &date, const char16_t *name) {
        days.append({ date, QString::fromUtf16(name) });
    };
    const YearStart start(year);
    const auto onLongitude
        = [&start](double longitude) { return jstDateOf(crossing(start, longitude)); };

    QDate risshun, shunbun, shubun;
    for (int k = 0; k < int(TermNames.size()); ++k) {
        const QDate date = onLongitude(normalised(285.0 + 15.0 * k));
        add(date, TermNames[k]);
        if (k == 2)
            risshun = date;
        else if (k == 5)
            shunbun = date;
        else if (k == 17)
            shubun = date;
    }
    // Days counted from 立春, which is day 1.
    add(risshun.addDays(-1), u"節分");
    add(shunbun.addDays(-3), u"彼岸の入り");
    add(risshun.addDays(87), u"八十八夜");
    add(onLongitude(80.0), u"入梅");
    add(onLongitude(100.0), u"半夏生");
    add(risshun.addDays(209), u"二百十日");
    add(shubun.addDays(-3), u"彼岸の入り");
    // The 土用 of winter, spring, summer and autumn begin 18° of longitude before 立春, 立夏,
    // 立秋 and 立冬.
    for (const double longitude : { 297.0, 27.0, 117.0, 207.0 })
        add(onLongitude(longitude), u"土用の入り");

    std::stable_sort(days.begin(), days.end(),
        [](const SeasonalDay &a, const SeasonalDay &b) { return a.date < b.date; });
    return days;
}

// One lock for the table of computed years and every computation: libnova keeps the last
// nutation it worked out in static variables, so it is used from one thread at a time.
QMutex &computing()
{
    static QMutex mutex;
    return mutex;
}

} // namespace

QList<SeasonalDay> seasonalDaysOf(int year)
{
    if (year < 1 || year > 9999)
        return {};
    static QHash<int, QList<SeasonalDay>> computed;
    const QMutexLocker lock(&computing());
    auto found = computed.constFind(year);
    if (found == computed.constEnd())
        found = computed.insert(year, computeYear(year));
    return *found;
}

QString seasonalDayNames(const QDate &date)
{
    if (!date.isValid())
        return {};
    QStringList names;
    for (const SeasonalDay &day : seasonalDaysOf(date.year())) {
        if (day.date == date)
            names.append(day.name);
    }
    return names.join(QStringLiteral("・"));
}

QDateTime solarLongitudeMoment(int year, double longitude)
{
    const QMutexLocker lock(&computing());
    const double jd = crossing(YearStart(year), normalised(longitude));
    const double fromEpoch = (jd - 2440587.5) * 86400.0;
    return QDateTime::fromMSecsSinceEpoch(
        qint64(std::llround(fromEpoch * 1000.0)), QTimeZone::utc());
}
