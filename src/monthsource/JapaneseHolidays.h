#pragma once

#include <QDate>
#include <QString>

// Japan's public holidays: the national holidays of the Act on National Holidays (in force from
// 20 July 1948) as amended, its substitute holidays and citizens' holidays, the days the
// special acts for the 2019 accession and the 2020 and 2021 games moved or added, and the days
// single laws made holidays. Nothing is a holiday before 20 July 1948.

// The official name of the holiday on date, or "" when it is none (also for an invalid date).
// A day that is several holidays at once gives every name, joined by "\n".
QString holidayName(const QDate &date);

// The day of the March and of the September equinox in Japan's time, from the usual
// approximation; an invalid date outside 1900 to 2150, the years its published constants cover.
QDate vernalEquinoxDay(int year);
QDate autumnalEquinoxDay(int year);
