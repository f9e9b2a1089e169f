#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the font dialog offers besides the faces: point sizes and the four styles.
namespace FontChoice {

// The sizes listed: 8, 9, 10, 10.5, 11, 11.25, 12, 14, ... 72. 11.25 is the layout's own.
QList<double> listedSizes();

// The range a typed size may take, in points.
constexpr double SmallestSize = 1;
constexpr double LargestSize = 1638;

// A typed size: decimals allowed, full-width digits as the input method gives them; nothing
// when it is not a number or lies outside SmallestSize..LargestSize.
std::optional<double> parseTypedSize(const QString &text);

// 標準, 斜体, 太字, 太字 斜体, in this order.
QStringList styleNames();
int styleIndex(bool bold, bool italic);
bool styleIsBold(int index);
bool styleIsItalic(int index);

} // namespace FontChoice
