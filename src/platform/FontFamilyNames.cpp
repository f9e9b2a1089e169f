#include "platform/FontFamilyNames.h"

#if defined(LARKPAGE_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace FontFamilyNames {

#if defined(LARKPAGE_HAVE_FONTCONFIG)

QString localName(const QString &family, const QString &language)
{
    const QByteArray name = family.toUtf8();
    const QByteArray wanted = language.toUtf8();
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.constData()));
    FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, nullptr);
    FcFontSet *fonts = FcFontList(nullptr, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);

    QString result;
    for (int i = 0; fonts && i < fonts->nfont && result.isEmpty(); ++i) {
        FcChar8 *value = nullptr;
        FcChar8 *lang = nullptr;
        // The k-th family name goes with the k-th family language.
        for (int k = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, k, &value) == FcResultMatch;
             ++k) {
            if (FcPatternGetString(fonts->fonts[i], FC_FAMILYLANG, k, &lang) != FcResultMatch)
                continue;
            const QByteArray tag(reinterpret_cast<const char *>(lang));
            if (tag == wanted || tag.startsWith(wanted + '-')) {
                result = QString::fromUtf8(reinterpret_cast<const char *>(value));
                break;
            }
        }
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    return result;
}

#else

// Windows lists every family under its name in the system's language already.
QString localName(const QString &, const QString &)
{
    return QString();
}

#endif

} // namespace FontFamilyNames
