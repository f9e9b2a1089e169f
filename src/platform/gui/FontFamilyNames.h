#pragma once

#include <QHash>
#include <QString>

// The names font families carry in a given language ("IPA明朝" for IPAMincho in Japanese), as
// the system's font configuration records them. Qt lists each family under one name only.
namespace FontFamilyNames {

// Every family's name in language ("ja"), keyed by each of the family's names, read in one pass
// over the installed fonts; a family without a name of its own in language is not in it.
QHash<QString, QString> localNames(const QString &language);

} // namespace FontFamilyNames
