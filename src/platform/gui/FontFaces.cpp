#include "platform/gui/FontFaces.h"

#include "platform/gui/FontFamilyNames.h"

#include <QFontDatabase>
#include <QHash>

#include <algorithm>

namespace {

#ifdef Q_OS_WIN
// A Windows without the Japanese language pack has the faces under their English names, a
// newer one has the Yu faces; the IPA faces are what a Wine set-up installs.
QStringList windowsStandIns(const QString &face)
{
    if (face == u"ＭＳ 明朝" || face == u"MS Mincho")
        return { QStringLiteral("MS Mincho"), QStringLiteral("Yu Mincho") };
    if (face == u"ＭＳ Ｐ明朝" || face == u"MS PMincho")
        return { QStringLiteral("MS PMincho"), QStringLiteral("Yu Mincho") };
    if (face == u"ＭＳ ゴシック" || face == u"MS Gothic")
        return { QStringLiteral("MS Gothic"), QStringLiteral("Yu Gothic"),
            QStringLiteral("Meiryo") };
    if (face == u"ＭＳ Ｐゴシック" || face == u"MS PGothic")
        return { QStringLiteral("MS PGothic"), QStringLiteral("Yu Gothic UI"),
            QStringLiteral("Meiryo UI") };
    return {};
}
#endif

// The free faces of the same kind that Linux systems have.
QStringList freeStandIns(const QString &face)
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

QStringList standIns(const QString &face)
{
#ifdef Q_OS_WIN
    QStringList faces = windowsStandIns(face);
    faces.removeAll(face); // an English name is no stand-in for itself
    return faces + freeStandIns(face);
#else
    return freeStandIns(face);
#endif
}

bool isInstalled(const QString &family)
{
    // A face's other names (the Japanese name of a Windows face, say) count as well: the
    // database knows them, and the toolkit finds the face by them.
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive)
        || QFontDatabase::isSmoothlyScalable(family);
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

QStringList FontFaces::shownFaces(const QString &face)
{
    // A font naming a face the system lacks makes the toolkit ask fontconfig for fallbacks of
    // every name in the list and every script, at every size: most of the cost of the first
    // texts drawn. Naming the installed face alone finds it at once; a character it lacks is
    // still drawn from the system's fallbacks for it.
    static QHash<QString, QStringList> shown;
    if (const auto known = shown.constFind(face); known != shown.cend())
        return *known;
    const QStringList faces = withFallbacks(face);
    QStringList result = faces;
    const auto installed = std::find_if(faces.cbegin(), faces.cend(), isInstalled);
    if (installed != faces.cend()) {
        result = QStringList { *installed };
    } else {
        // A face named by another of its names (its Japanese one, stored on a Japanese
        // Windows) where the system lists it under one only.
        for (const QString &family : faces) {
            if (const QString listed = FontFamilyNames::listedFamily(family); !listed.isEmpty()) {
                result = QStringList { listed };
                break;
            }
        }
    }
    shown.insert(face, result);
    return result;
}

QFont FontFaces::font(const QString &face, qreal points)
{
    QFont font;
    font.setFamilies(shownFaces(face));
    font.setPointSizeF(points);
    // Japanese and Latin text look the same in these faces without optional shaping, which
    // costs most of the time of laying text out; scripts that need shaping still get it.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}
