#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The heading a day carries where the diary leaves the window (prints, PDF, text files):
// "2026年12月20日(日) 令和8年", then what the calendar says of the day. The era year is
// japaneseEraYear's, as in the day's tooltip, so none before 1873.

// What the calendar says of the day, in the order the heading shows it: the holiday's names,
// then the day's solar term or 雑節 as the tooltip writes it ("冬至").
QStringList calendarNotes(const QDate &date);

// The whole heading: the date with its weekday, the era year and the calendar's notes, each
// part after a blank. "" for an invalid date.
QString dayHeading(const QDate &date);

// The date with its weekday alone: "2026年12月20日(日)".
QString dayDate(const QDate &date);
