#include "ui/main/FontFaces.h"

QStringList FontFaces::withFallbacks(const QString &face)
{
    QStringList faces { face };
    if (face == u"ＭＳ 明朝" || face == u"MS Mincho")
        faces << QStringLiteral("IPAMincho") << QStringLiteral("IPAexMincho")
              << QStringLiteral("Noto Serif CJK JP") << QStringLiteral("IPAPMincho");
    else if (face == u"ＭＳ Ｐ明朝" || face == u"MS PMincho")
        faces << QStringLiteral("IPAPMincho") << QStringLiteral("IPAexMincho")
              << QStringLiteral("Noto Serif CJK JP") << QStringLiteral("IPAMincho");
    else if (face == u"ＭＳ ゴシック" || face == u"MS Gothic")
        faces << QStringLiteral("IPAGothic") << QStringLiteral("IPAexGothic")
              << QStringLiteral("Noto Sans Mono CJK JP") << QStringLiteral("Noto Sans CJK JP");
    else if (face == u"ＭＳ Ｐゴシック" || face == u"MS PGothic")
        faces << QStringLiteral("IPAPGothic") << QStringLiteral("IPAexGothic")
              << QStringLiteral("Noto Sans CJK JP") << QStringLiteral("IPAGothic");
    return faces;
}
