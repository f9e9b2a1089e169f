#pragma once

#include <QDate>
#include <QString>

// The text of a day as stored in the key field, searched for, and shown above the grid:
// "yyyy/MM/dd" whatever the locale, because it is stored data.
QString dateKey(const QDate &date);
