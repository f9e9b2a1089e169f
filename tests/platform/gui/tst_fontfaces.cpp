/*
 * Checks which font families stand in for the Japanese Windows faces, and that the short list a
 * font is given draws just as the long one would. The first table covers the full list of names
 * for a face, the second the font built from it with the names reduced to what is installed, and
 * the last test compares the two by their metrics. The expected lists differ by platform, which
 * two small helpers settle, so the rows themselves are written once. The rows naming IPA faces as
 * the shown ones need those fonts installed.
 */
#include "platform/gui/FontFaces.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

class tst_fontfaces : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void withFallbacks_data();
    void withFallbacks();
    void font_data();
    void font();
    void drawnInTheFaceOfTheWholeList_data();
    void drawnInTheFaceOfTheWholeList();
};

// The faces a Windows system may have under other names, which come first there.
static QStringList onWindows(const QStringList &faces)
{
#ifdef Q_OS_WIN
    return faces;
#else
    // An empty list adds nothing to the sum in a row, so there the asked face is followed directly
    // by the IPA names.
    Q_UNUSED(faces);
    return {};
#endif
}

void tst_fontfaces::withFallbacks_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QStringList>("families");

    // The order is the order of preference. On Windows this row expects seven names, with "MS
    // Mincho" and "Yu Mincho" second and third; elsewhere it expects five.
    QTest::newRow("ＭＳ 明朝") << "ＭＳ 明朝"
                               << QStringList { "ＭＳ 明朝" }
            + onWindows({ "MS Mincho", "Yu Mincho" })
            + QStringList { "IPAMincho", "IPAexMincho", "Noto Serif CJK JP", "IPAPMincho" };
    // Asked by its English name, the face is not listed a second time, and its Japanese name is
    // not added.
    QTest::newRow("MS Mincho, the English name")
        << "MS Mincho"
        << QStringList { "MS Mincho" } + onWindows({ "Yu Mincho" })
            + QStringList { "IPAMincho", "IPAexMincho", "Noto Serif CJK JP", "IPAPMincho" };
    QTest::newRow("ＭＳ Ｐ明朝") << "ＭＳ Ｐ明朝"
                                 << QStringList { "ＭＳ Ｐ明朝" }
            + onWindows({ "MS PMincho", "Yu Mincho" })
            + QStringList { "IPAPMincho", "IPAexMincho", "Noto Serif CJK JP", "IPAMincho" };
    QTest::newRow("ＭＳ ゴシック")
        << "ＭＳ ゴシック"
        << QStringList { "ＭＳ ゴシック" } + onWindows({ "MS Gothic", "Yu Gothic", "Meiryo" })
            + QStringList { "IPAGothic", "IPAexGothic", "Noto Sans Mono CJK JP",
                  "Noto Sans CJK JP" };
    QTest::newRow("ＭＳ Ｐゴシック") << "ＭＳ Ｐゴシック"
                                     << QStringList { "ＭＳ Ｐゴシック" }
            + onWindows({ "MS PGothic", "Yu Gothic UI", "Meiryo UI" })
            + QStringList { "IPAPGothic", "IPAexGothic", "Noto Sans CJK JP", "IPAGothic" };
    QTest::newRow("MS PGothic, the English name")
        << "MS PGothic"
        << QStringList { "MS PGothic" } + onWindows({ "Yu Gothic UI", "Meiryo UI" })
            + QStringList { "IPAPGothic", "IPAexGothic", "Noto Sans CJK JP", "IPAGothic" };
    QTest::newRow("vertical writing: the variant, then the upright face and its stand-ins")
        << "@ＭＳ Ｐゴシック"
        << QStringList { "@ＭＳ Ｐゴシック", "ＭＳ Ｐゴシック" }
            + onWindows({ "MS PGothic", "Yu Gothic UI", "Meiryo UI" })
            + QStringList { "IPAPGothic", "IPAexGothic", "Noto Sans CJK JP", "IPAGothic" };
    QTest::newRow("a Linux face stands alone") << "IPAGothic" << QStringList { "IPAGothic" };
    QTest::newRow("vertical variant of an unknown face stands alone")
        << "@IPAGothic" << QStringList { "@IPAGothic" };
    QTest::newRow("the face must match whole")
        << "ＭＳ Ｐゴシック体" << QStringList { "ＭＳ Ｐゴシック体" };
}

void tst_fontfaces::withFallbacks()
{
    QFETCH(QString, face);
    QFETCH(QStringList, families);
    QCOMPARE(FontFaces::withFallbacks(face), families);
}

// The face named for one named by its Japanese name: fontconfig finds a face by it itself;
// Windows lists a face under one name only, so the name it lists is named there.
static QStringList byJapaneseName(const QString &japanese, const QString &listed)
{
#ifdef Q_OS_WIN
    Q_UNUSED(japanese);
    return { listed };
#else
    Q_UNUSED(listed);
    return { japanese };
#endif
}

void tst_fontfaces::font_data()
{
    // The test systems have the IPA faces (scripts/setup-debian.sh) and no Windows faces.
    QTest::addColumn<QString>("face");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<QString>("shown");

    QTest::newRow("the main window's text: its installed stand-in alone")
        << "ＭＳ 明朝" << qreal(11.25) << QStringList { "IPAMincho" } << "IPAMincho";
    QTest::newRow("the history window's buttons: the upright face's stand-in")
        << "@ＭＳ Ｐゴシック" << qreal(9) << QStringList { "IPAPGothic" } << "IPAPGothic";
    QTest::newRow("an installed face by its own name")
        << "IPAGothic" << qreal(10.5) << QStringList { "IPAGothic" } << "IPAGothic";
    QTest::newRow("an installed face by its Japanese name")
        << "IPA明朝" << qreal(12) << byJapaneseName("IPA明朝", "IPAMincho") << "IPAMincho";
    QTest::newRow("another by its Japanese name")
        << "IPA Pゴシック" << qreal(12) << byJapaneseName("IPA Pゴシック", "IPAPGothic")
        << "IPAPGothic";
    // With nothing installed to choose, the asked name is kept. The empty last column makes the
    // test skip the check of the face really used, as that depends on the system.
    QTest::newRow("a face the system lacks, with no stand-in: left to the toolkit")
        << "ＭＳ Ｐゴシック体" << qreal(9) << QStringList { "ＭＳ Ｐゴシック体" } << QString();
}

void tst_fontfaces::font()
{
    QFETCH(QString, face);
    QFETCH(qreal, points);
    QFETCH(QStringList, families);
    QFETCH(QString, shown);
    const QFont font = FontFaces::font(face, points);
    QCOMPARE(font.families(), families);
    // The names reported as shown must agree with those the font itself carries, so both are held
    // to the same column.
    QCOMPARE(FontFaces::shownFaces(face), families);
    // Sizes are fractional, such as 11.25, and must come through without rounding to whole points.
    QCOMPARE(font.pointSizeF(), points);
    if (!shown.isEmpty())
        QCOMPARE(QFontInfo(font).family(), shown);
    // Japanese needs no shaping: the text is laid out from the faces' own advances, as fast as
    // the toolkit allows.
    QVERIFY(font.styleStrategy() & QFont::PreferNoShaping);
}

void tst_fontfaces::drawnInTheFaceOfTheWholeList_data()
{
    QTest::addColumn<QString>("face");
    // The names stay UTF-8 literals because newRow takes a const char *; the column gets them
    // decoded.
    for (const char *face : { "ＭＳ 明朝", "MS Mincho", "ＭＳ Ｐ明朝", "ＭＳ ゴシック",
             "ＭＳ Ｐゴシック", "@ＭＳ Ｐゴシック" })
        QTest::newRow(face) << QString::fromUtf8(face);
}

void tst_fontfaces::drawnInTheFaceOfTheWholeList()
{
    // Naming the installed face alone draws the text in the face the toolkit picks from the
    // whole list of names, at every size and style the forms use.
    QFETCH(QString, face);
    for (const qreal points : { 8.25, 9.0, 9.75, 11.25, 12.0 }) {
        for (const bool bold : { false, true }) {
            // The reference font is built by hand from every name, leaving the choice to the
            // toolkit. It gets the same size, weight and shaping strategy as the other, so that a
            // difference below can only come from the list of families.
            QFont whole;
            whole.setFamilies(FontFaces::withFallbacks(face));
            whole.setPointSizeF(points);
            whole.setBold(bold);
            whole.setStyleStrategy(QFont::PreferNoShaping);
            QFont shown = FontFaces::font(face, points);
            shown.setBold(bold);
            const QFontInfo expected(whole);
            const QFontInfo actual(shown);
            QCOMPARE(actual.family(), expected.family());
            QCOMPARE(actual.styleName(), expected.styleName());
            QCOMPARE(actual.pixelSize(), expected.pixelSize());
            // Equal names could still hide different glyph widths, so a text mixing kanji and
            // digits is measured in both fonts.
            QCOMPARE(QFontMetrics(shown).horizontalAdvance(QStringLiteral("日記2002年11月")),
                QFontMetrics(whole).horizontalAdvance(QStringLiteral("日記2002年11月")));
        }
    }
}

// Fonts need a running GUI application, which this macro creates before the tests start.
QTEST_MAIN(tst_fontfaces)
#include "tst_fontfaces.moc"
