#include "platform/gui/FontFamilyNames.h"

#include "platform/gui/FontNameTable.h"

#if defined(LARKPAGE_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#else
#include <windows.h>
#endif

#include <QFont>
#include <QFontDatabase>
#include <QRawFont>

namespace FontFamilyNames {

namespace {

// The family names of the font Qt draws family in, read from its name table once a run; none
// when Qt finds another face for that name.
const FontNameTable::FamilyNames &namesOf(const QString &family, quint16 language)
{
    static QHash<QPair<QString, quint16>, FontNameTable::FamilyNames> read;
    const QPair<QString, quint16> key { family, language };
    if (const auto known = read.constFind(key); known != read.cend())
        return *known;
    QFont font(family);
    font.setStyleStrategy(QFont::NoFontMerging);
    FontNameTable::FamilyNames names
        = FontNameTable::familyNames(QRawFont::fromFont(font).fontTable("name"), language);
    if (!names.all.contains(family, Qt::CaseInsensitive))
        names = {};
    return *read.insert(key, names);
}

} // namespace

QHash<QString, QString> localNamesFromFonts(const QStringList &families, quint16 windowsLanguage)
{
    QHash<QString, QString> names;
    for (const QString &family : families) {
        const FontNameTable::FamilyNames &found = namesOf(family, windowsLanguage);
        if (found.inLanguage.isEmpty())
            continue;
        for (const QString &name : found.all) {
            if (!names.contains(name))
                names.insert(name, found.inLanguage);
        }
    }
    return names;
}

#if defined(LARKPAGE_HAVE_FONTCONFIG)

QHash<QString, QString> localNames(const QString &language)
{
    const QByteArray wanted = language.toUtf8();
    FcPattern *pattern = FcPatternCreate();
    FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, nullptr);
    FcFontSet *fonts = FcFontList(nullptr, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);

    QHash<QString, QString> names;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        // The k-th family name goes with the k-th family language.
        QStringList all;
        QString local;
        FcChar8 *value = nullptr;
        for (int k = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, k, &value) == FcResultMatch;
             ++k) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char *>(value));
            all << name;
            FcChar8 *lang = nullptr;
            if (!local.isEmpty()
                || FcPatternGetString(fonts->fonts[i], FC_FAMILYLANG, k, &lang) != FcResultMatch)
                continue;
            const QByteArray tag(reinterpret_cast<const char *>(lang));
            if (tag == wanted || tag.startsWith(wanted + '-'))
                local = name;
        }
        // The first font of a family that has a name in language gives it.
        if (local.isEmpty())
            continue;
        for (const QString &name : std::as_const(all)) {
            if (!names.contains(name))
                names.insert(name, local);
        }
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    return names;
}

QString storedName(const QString &family)
{
    // Qt lists a family under the first name fontconfig gives it, whatever the user's language.
    return family;
}

QString listedFamily(const QString &)
{
    // fontconfig matches a family by each of its names.
    return {};
}

#else // Windows

QHash<QString, QString> localNames(const QString &language)
{
    // Windows lists a family under its name in the language of the system's interface, or
    // under its English name; its other names are in the font's name table only.
    const LCID locale = LocaleNameToLCID(reinterpret_cast<const wchar_t *>(language.utf16()), 0);
    if (locale == 0)
        return {};
    return localNamesFromFonts(QFontDatabase::families(), PRIMARYLANGID(LANGIDFROMLCID(locale)));
}

QString storedName(const QString &family)
{
    const FontNameTable::FamilyNames &names = namesOf(family, FontNameTable::English);
    return names.english.isEmpty() ? family : names.english;
}

QString listedFamily(const QString &name)
{
    // Qt finds a family by the name it lists it under only (and by its English name).
    for (const QString &family : QFontDatabase::families()) {
        if (namesOf(family, FontNameTable::English).all.contains(name, Qt::CaseInsensitive))
            return family;
    }
    return {};
}

#endif

} // namespace FontFamilyNames
