#pragma once

#include <QDate>
#include <QString>

// The year of date in Japan's era calendar, as ICU's Japanese calendar counts it: "令和8年",
// with the first year of an era written "元年" ("令和元年"), so that a new era comes with ICU's
// data. "" for an invalid date or one before 1873, when Japan took up the Gregorian calendar:
// the era years before ran on the lunisolar calendar, whose years began on other days, and a
// Gregorian date would be given the wrong one.
QString japaneseEraYear(const QDate &date);
