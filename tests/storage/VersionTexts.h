#pragma once

#include "storage/DayVersions.h"

#include <QStringList>

// The texts of versions, in their order: what most checks of a day's versions compare.
inline QStringList versionTexts(const QList<DayVersion> &versions)
{
    QStringList texts;
    for (const DayVersion &version : versions)
        texts.append(version.text);
    return texts;
}
