#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The heading a day carries where the diary leaves the window (prints, PDF, text files):
// "2026年12月20日(日) 令和8年", then what the calendar says of the day.

// The year in Japan's era: "令和8年", "平成元年" for an era's first year, from ICU's Japanese
// calendar, so that a new era comes with ICU's data. "" before 1873, when Japan took up the
// solar calendar: earlier era years ran on the lunisolar one and would name the wrong year here.
QString eraYear(const QDate &date);

// What the calendar says of the day, in the order the heading shows it: the holiday's names.
// The day's solar term and seasonal days belong here too, after the holiday.
QStringList calendarNotes(const QDate &date);

// The whole heading: the date with its weekday, the era year and the calendar's notes, each
// part after a blank. "" for an invalid date.
QString dayHeading(const QDate &date);

// The date with its weekday alone: "2026年12月20日(日)".
QString dayDate(const QDate &date);
