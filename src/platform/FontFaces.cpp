#include "platform/FontFaces.h"

namespace {

QStringList standIns(const QString &face)
{
    if (face == u"ＭＳ 明朝" || face == u"MS Mincho")
        return { QStringLiteral("IPAMincho"), QStringLiteral("IPAexMincho"),
            QStringLiteral("Noto Serif CJK JP"), QStringLiteral("IPAPMincho") };
    if (face == u"ＭＳ Ｐ明朝" || face == u"MS PMincho")
        return { QStringLiteral("IPAPMincho"), QStringLiteral("IPAexMincho"),
            QStringLiteral("Noto Serif CJK JP"), QStringLiteral("IPAMincho") };
    if (face == u"ＭＳ ゴシック" || face == u"MS Gothic")
        return { QStringLiteral("IPAGothic"), QStringLiteral("IPAexGothic"),
            QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("Noto Sans CJK JP") };
    if (face == u"ＭＳ Ｐゴシック" || face == u"MS PGothic")
        return { QStringLiteral("IPAPGothic"), QStringLiteral("IPAexGothic"),
            QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic") };
    return {};
}

} // namespace

QStringList FontFaces::withFallbacks(const QString &face)
{
    // Windows names the vertical-writing variant of a face with a leading "@"; Linux has none,
    // so the upright face and its stand-ins follow it.
    if (face.startsWith(u'@')) {
        const QString upright = face.mid(1);
        if (!standIns(upright).isEmpty())
            return QStringList { face } + withFallbacks(upright);
    }
    return QStringList { face } + standIns(face);
}

QFont FontFaces::font(const QString &face, qreal points)
{
    QFont font;
    font.setFamilies(withFallbacks(face));
    font.setPointSizeF(points);
    // Japanese and Latin text look the same in these faces without optional shaping, which
    // costs most of the time of laying text out; scripts that need shaping still get it.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}
