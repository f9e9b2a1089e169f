#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The names font families carry in a given language ("IPA明朝" for IPAMincho in Japanese), as
// the system's font configuration records them, or on Windows as the fonts' own name tables
// give them. Qt lists each family under one name only.
namespace FontFamilyNames {

// Every family's name in language ("ja"), keyed by each of the family's names, read in one pass
// over the installed fonts; a family without a name of its own in language is not in it.
QHash<QString, QString> localNames(const QString &language);

// What localNames gives on Windows: the name tables of the fonts of families, read through the
// toolkit, for the names in windowsLanguage (the primary language of a Windows language ID,
// FontNameTable::Japanese). A family whose font Qt does not find by that name (a stand-in
// answered instead) is left out. Each family's table is read once a run.
QHash<QString, QString> localNamesFromFonts(const QStringList &families, quint16 windowsLanguage);

// The name a chosen family is stored under, so that the same face is stored under the same
// name on every system: the family as Qt lists it, or its English name where the system lists
// it in the user's language (a Japanese Windows lists IPAMincho as "IPA明朝").
QString storedName(const QString &family);

// The family Qt lists under another of its names (IPAPMincho for "IPA P明朝", say); empty when
// no installed family has that name, or when Qt finds a family by any of its names itself.
QString listedFamily(const QString &name);

} // namespace FontFamilyNames
