#include "platform/FontFaces.h"

#include <QTest>

class tst_fontfaces : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void withFallbacks_data();
    void withFallbacks();
    void font_data();
    void font();
};

void tst_fontfaces::withFallbacks_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QStringList>("families");

    QTest::newRow("ＭＳ 明朝") << "ＭＳ 明朝"
                               << QStringList { "ＭＳ 明朝", "IPAMincho", "IPAexMincho",
                                      "Noto Serif CJK JP", "IPAPMincho" };
    QTest::newRow("MS Mincho, the English name")
        << "MS Mincho"
        << QStringList { "MS Mincho", "IPAMincho", "IPAexMincho", "Noto Serif CJK JP",
               "IPAPMincho" };
    QTest::newRow("ＭＳ Ｐ明朝") << "ＭＳ Ｐ明朝"
                                 << QStringList { "ＭＳ Ｐ明朝", "IPAPMincho", "IPAexMincho",
                                        "Noto Serif CJK JP", "IPAMincho" };
    QTest::newRow("ＭＳ ゴシック") << "ＭＳ ゴシック"
                                   << QStringList { "ＭＳ ゴシック", "IPAGothic", "IPAexGothic",
                                          "Noto Sans Mono CJK JP", "Noto Sans CJK JP" };
    QTest::newRow("ＭＳ Ｐゴシック") << "ＭＳ Ｐゴシック"
                                     << QStringList { "ＭＳ Ｐゴシック", "IPAPGothic",
                                            "IPAexGothic", "Noto Sans CJK JP", "IPAGothic" };
    QTest::newRow("MS PGothic, the English name")
        << "MS PGothic"
        << QStringList { "MS PGothic", "IPAPGothic", "IPAexGothic", "Noto Sans CJK JP",
               "IPAGothic" };
    QTest::newRow("vertical writing: the variant, then the upright face and its stand-ins")
        << "@ＭＳ Ｐゴシック"
        << QStringList { "@ＭＳ Ｐゴシック", "ＭＳ Ｐゴシック", "IPAPGothic", "IPAexGothic",
               "Noto Sans CJK JP", "IPAGothic" };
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

void tst_fontfaces::font_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<QStringList>("families");

    QTest::newRow("the main window's text")
        << "ＭＳ 明朝" << qreal(11.25)
        << QStringList { "ＭＳ 明朝", "IPAMincho", "IPAexMincho", "Noto Serif CJK JP",
               "IPAPMincho" };
    QTest::newRow("the history window's buttons")
        << "@ＭＳ Ｐゴシック" << qreal(9)
        << QStringList { "@ＭＳ Ｐゴシック", "ＭＳ Ｐゴシック", "IPAPGothic", "IPAexGothic",
               "Noto Sans CJK JP", "IPAGothic" };
}

void tst_fontfaces::font()
{
    QFETCH(QString, face);
    QFETCH(qreal, points);
    QFETCH(QStringList, families);
    const QFont font = FontFaces::font(face, points);
    QCOMPARE(font.families(), families);
    QCOMPARE(font.family(), face);
    QCOMPARE(font.pointSizeF(), points);
    // Japanese needs no shaping: the text is laid out from the faces' own advances, as fast as
    // the toolkit allows.
    QVERIFY(font.styleStrategy() & QFont::PreferNoShaping);
}

QTEST_MAIN(tst_fontfaces)
#include "tst_fontfaces.moc"
