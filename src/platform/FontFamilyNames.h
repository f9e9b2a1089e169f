#pragma once

#include <QString>

// The name a font family carries in a given language ("IPA明朝" for IPAMincho in Japanese), as
// the system's font configuration records it. Qt lists each family under one name only.
namespace FontFamilyNames {

// The family's name in language ("ja"); "" when the font has none of its own in it.
QString localName(const QString &family, const QString &language);

} // namespace FontFamilyNames
