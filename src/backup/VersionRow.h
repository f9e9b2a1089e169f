#pragma once

#include "storage/DayVersions.h"

#include <QString>

// How a version is listed: its save time "yyyy/MM/dd hh:mm:ss", its number of characters and
// its first line.
namespace VersionRow {

// Characters as the user counts them: a line break is one.
int characters(const QString &text);
QString firstLine(const QString &text);
QString caption(const DayVersion &version);

} // namespace VersionRow
