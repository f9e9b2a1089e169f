/*
 * Checks where the words of a search text are found in an entry, as ranges of start and length.
 * The table of single searches runs through findIn, which folds the entry with the matcher's own
 * folding, asks for the ranges and compares them with the plain yes or no answer. Further tests
 * look at the words themselves, at a very long search text, and at listing every place between two
 * bounds. The expected ranges count characters of the entry as written, even where folding changes
 * its length.
 */
#include "search/SearchMatcher.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

using Ranges = QList<MatchRange>;
// Stands outside the unnamed namespace because the macro specialises a Qt template, which has to
// happen at global scope.
Q_DECLARE_METATYPE(Ranges)

namespace {

Ranges findIn(const QString &entry, const QString &search, bool kanaAlike)
{
    const SearchMatcher matcher(
        search, kanaAlike ? TextFolding::Kana::Alike : TextFolding::Kana::Distinct);
    // The entry has to be folded by the same rules as the search words, so the folding is taken
    // from the matcher and not built a second time.
    const FoldedText folded = matcher.folding().fold(entry);
    const Ranges found = matcher.find(folded);
    // matches() and find() must agree on every row.
    if (matcher.matches(folded) != !found.isEmpty())
        qFatal("matches() and find() disagree");
    // QVERIFY cannot be used in a function that returns a value, so a disagreement ends the whole
    // run through qFatal instead of failing one row.
    return found;
}

} // namespace

class tst_searchmatcher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void matching_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("kanaAlike");
        // The first place of each word in the entry; empty: no match.
        QTest::addColumn<Ranges>("found");

        QTest::newRow("inside a longer word")
            << u"今日は箱根湯本へ行った"_s << u"箱根"_s << false << Ranges { { 3, 2 } };
        QTest::newRow("first place of several")
            << u"雨。雨。"_s << u"雨"_s << false << Ranges { { 0, 1 } };
        QTest::newRow("absent") << u"今日は箱根湯本へ"_s << u"熱海"_s << false << Ranges {};
        // The ranges follow the order of the words in the search, not in the entry: 箱根 is typed
        // first, so its place 7 comes before place 0.
        QTest::newRow("two words, both present, any order")
            << u"温泉に入った。箱根は寒い"_s << u"箱根 温泉"_s << false
            << Ranges { { 7, 2 }, { 0, 2 } };
        QTest::newRow("full-width blank separates")
            << u"温泉に入った。箱根は寒い"_s << u"温泉　箱根"_s << false
            << Ranges { { 0, 2 }, { 7, 2 } };
        QTest::newRow("one word of two missing")
            << u"温泉に入った"_s << u"温泉 箱根"_s << false << Ranges {};
        QTest::newRow("blanks around and between")
            << u"箱根と温泉"_s << u"  箱根 \t 温泉 "_s << false << Ranges { { 0, 2 }, { 3, 2 } };
        QTest::newRow("Latin case")
            << u"Met Tanaka at the Station"_s << u"station"_s << false << Ranges { { 18, 7 } };
        QTest::newRow("Latin case in the search")
            << u"bought a pc"_s << u"PC"_s << false << Ranges { { 9, 2 } };
        QTest::newRow("full-width letters in the entry")
            << u"ＡＢＣ商事"_s << u"abc"_s << false << Ranges { { 0, 3 } };
        QTest::newRow("full-width letters in the search")
            << u"abc商事"_s << u"ＡＢＣ"_s << false << Ranges { { 0, 3 } };
        QTest::newRow("full-width digits")
            << u"気温は１２度"_s << u"12"_s << false << Ranges { { 3, 2 } };
        QTest::newRow("half-width katakana")
            << u"ｶﾀｶﾅで書く"_s << u"カタカナ"_s << false << Ranges { { 0, 4 } };
        // Folding joins a half-width kana and its voicing mark into one character. The three
        // characters of ガイド therefore cover five in the entry: ｶ, ﾞ, ｲ, ﾄ, ﾞ.
        QTest::newRow("half-width voiced kana covers both characters")
            << u"ｶﾞｲﾄﾞﾌﾞｯｸ"_s << u"ガイド"_s << false << Ranges { { 0, 5 } };
        // In the folded text 牛乳 starts at 3, but ﾊﾟ takes two characters in the entry, so the
        // range must be mapped back to 4.
        QTest::newRow("after a voiced kana the places shift")
            << u"ﾊﾟﾝと牛乳"_s << u"牛乳"_s << false << Ranges { { 4, 2 } };
        QTest::newRow("full-width search, half-width voiced entry")
            << u"ﾃﾞｰﾀ"_s << u"データ"_s << false << Ranges { { 0, 4 } };
        QTest::newRow("kana distinct by default")
            << u"アイウ"_s << u"あいう"_s << false << Ranges {};
        QTest::newRow("kana alike when asked")
            << u"アイウ"_s << u"あいう"_s << true << Ranges { { 0, 3 } };
        QTest::newRow("kana alike both ways")
            << u"あいう"_s << u"アイウ"_s << true << Ranges { { 0, 3 } };
        QTest::newRow("kana alike with half-width")
            << u"ｱｲｳ"_s << u"あいう"_s << true << Ranges { { 0, 3 } };
        QTest::newRow("not across CR LF") << u"箱\r\n根"_s << u"箱根"_s << false << Ranges {};
        QTest::newRow("not across LF") << u"箱\n根"_s << u"箱根"_s << false << Ranges {};
        // A line break may stand between two words though not inside one. CR and LF count as one
        // place each, which puts 温泉 at 4.
        QTest::newRow("words on different lines")
            << u"箱根\r\n温泉"_s << u"温泉 箱根"_s << false << Ranges { { 4, 2 }, { 0, 2 } };
        QTest::newRow("percent is a character")
            << u"50%引き"_s << u"%"_s << false << Ranges { { 2, 1 } };
        QTest::newRow("percent is no wildcard")
            << u"50円引き"_s << u"50%引き"_s << false << Ranges {};
        QTest::newRow("underscore is no wildcard") << u"a-b"_s << u"a_b"_s << false << Ranges {};
        QTest::newRow("quote") << u"it's fine"_s << u"it's"_s << false << Ranges { { 0, 4 } };
        // A search without words could pass as "every word is present"; this row pins it to no
        // match.
        QTest::newRow("blanks only") << u"a b c"_s << u"  　 "_s << false << Ranges {};
    }
    void matching()
    {
        QFETCH(QString, entry);
        QFETCH(QString, search);
        QFETCH(bool, kanaAlike);
        QFETCH(Ranges, found);
        QCOMPARE(findIn(entry, search, kanaAlike), found);
    }

    void blanksOnlyHaveNoWords()
    {
        QVERIFY(SearchMatcher(u" 　\t"_s, TextFolding::Kana::Distinct).isEmpty());
        QVERIFY(SearchMatcher(QString(), TextFolding::Kana::Distinct).isEmpty());
        // words() returns the folded form, so ＡＢ comes back as ab, and the full-width blank in
        // front leaves no empty word.
        QCOMPARE(SearchMatcher(u"　箱根 ＡＢ "_s, TextFolding::Kana::Distinct).words(),
            QStringList({ u"箱根"_s, u"ab"_s }));
    }

    void aLongSearchText()
    {
        // The six-character sentence gives 1200 characters, cut to 1000. Its repetition makes long
        // partial matches possible at many places.
        const QString line = QString(u"日記を書く。"_s).repeated(200).left(1000);
        const QString entry = u"前置き\r\n"_s + line + u"\r\n後書き"_s;
        // The line starts at 5, after three characters and CR LF.
        QCOMPARE(findIn(entry, line, false), (Ranges { { 5, 1000 } }));
        QCOMPARE(findIn(entry, line + u"x"_s, false), Ranges {});
    }

    void everyPlaceWithinALine_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<Ranges>("found");
        QTest::newRow("each place of each word in text order")
            << u"雨と風、雨"_s << u"雨 風"_s << 0 << 5 << Ranges { { 0, 1 }, { 2, 1 }, { 4, 1 } };
        // The bounds are places in the whole entry, with the end exclusive: 3 to 6 is the second
        // line. The ranges found also count from the start of the entry, not from the lower bound.
        QTest::newRow("only within the bounds")
            << u"雨\r\n雨と雨"_s << u"雨"_s << 3 << 6 << Ranges { { 3, 1 }, { 5, 1 } };
        // 箱根 covers 0 to 2 and 根湯 covers 1 to 3, so they come back as one range of length 3.
        QTest::newRow("overlapping places merged")
            << u"箱根湯本"_s << u"箱根 根湯"_s << 0 << 4 << Ranges { { 0, 3 } };
    }
    void everyPlaceWithinALine()
    {
        QFETCH(QString, entry);
        QFETCH(QString, search);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(Ranges, found);
        const SearchMatcher matcher(search, TextFolding::Kana::Distinct);
        QCOMPARE(matcher.findAll(matcher.folding().fold(entry), from, to), found);
    }
};

QTEST_APPLESS_MAIN(tst_searchmatcher)
#include "tst_searchmatcher.moc"
