#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The family names in a font's OpenType "name" table, the table every TrueType and OpenType
// font carries its names in, each in the languages the font gives it in. Windows lists a family
// under one of these only; the others are read here.
namespace FontNameTable {

// The primary language of a Windows language ID (its low ten bits): 0x11 is Japanese, 0x09
// English.
constexpr quint16 Japanese = 0x11;
constexpr quint16 English = 0x09;

struct FamilyNames {
    QStringList all; // every family name the table gives, in any language, each once
    QString inLanguage; // the family's name in the language asked for; empty when it has none
    QString english; // its English name (US English first); empty when it has none
};

// The family names of table; a name the font gives as a typographic family (the one that
// groups more than four styles) counts before its plain family name. A table that is cut short
// or malformed gives what it holds up to the fault.
FamilyNames familyNames(const QByteArray &table, quint16 language);

} // namespace FontNameTable
