#include "platform/gui/FontFamilyNames.h"

#if defined(LARKPAGE_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

#include <QStringList>

namespace FontFamilyNames {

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

#else

// Windows lists every family under its name in the system's language already.
QHash<QString, QString> localNames(const QString &)
{
    return {};
}

#endif

} // namespace FontFamilyNames
