#pragma once

#include <QDate>
#include <QString>

// The year of date in Japan's era calendar, as ICU's Japanese calendar counts it: "令和8年",
// with the first year of an era written "元年" ("令和元年"). "" for an invalid date or one
// before the first era (大化, 645).
QString japaneseEraYear(const QDate &date);
