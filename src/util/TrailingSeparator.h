#pragma once

#include <QDir>
#include <QString>

// folder with one separator at its end: unchanged when it already ends in one (a root such as
// "/" or "C:\"), else with separator appended. With the native separator a "/" at the end also
// counts, as Qt takes "/" on every system.
QString withTrailingSeparator(const QString &folder, QChar separator = QDir::separator());
