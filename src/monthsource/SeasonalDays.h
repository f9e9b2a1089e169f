#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// The seasonal days of Japan's calendar: the 24 solar terms (二十四節気, the days in Japan's
// time on which the sun's apparent ecliptic longitude reaches a multiple of 15°) and the 雑節
// derived from them or from the sun's longitude: 節分, the 彼岸の入り of spring and autumn,
// 八十八夜, 入梅, 半夏生, the four 土用の入り and 二百十日.

struct SeasonalDay {
    QDate date;
    QString name;

    friend bool operator==(const SeasonalDay &, const SeasonalDay &) = default;
};

// The seasonal days of a year (1 to 9999), in date order; days with two of them (none in
// practice) keep both. Computed once for a year and kept.
QList<SeasonalDay> seasonalDaysOf(int year);

// The names of the seasonal days on date joined by "・", or "" when it has none (also for an
// invalid date or one outside 1 to 9999).
QString seasonalDayNames(const QDate &date);

// The moment, in UTC, at which the sun's apparent longitude reaches `longitude` degrees
// (0 to 360) within year, to about a second (plus the uncertainty of ΔT far from today).
QDateTime solarLongitudeMoment(int year, double longitude);
