#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

// The text of a day as stored in the key field, searched for, and shown above the grid:
// "yyyy/MM/dd" whatever the locale, because it is stored data.
QString dateKey(const QDate &date);

// The day a key text names, read back: nothing unless it is exactly "yyyy/MM/dd" of a real day.
std::optional<QDate> dateOfKey(QStringView key);
