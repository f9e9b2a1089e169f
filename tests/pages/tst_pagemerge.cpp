/*
 * Exercises the CRLF-to-`<BR>` conversion, the merging of heading and body blocks into a page
 * template, and the locating and opening of that template. Each `_data` function fills rows that
 * the test of the same name fetches by column name, once per row. The merge tests write a template
 * into a program folder of their own, run mergePage() on it and compare the resulting page byte
 * for byte, so line ends and encoding count as much as text. The failure cases also compare the
 * folder listing before and after the call.
 */
#include "pages/PageMerge.h"

#include "platform/ProgramFolder.h"
#include "support/RecordingSystemActions.h"
#include "support/TestProgramFolder.h"
#include "util/LarkError.h"

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;

// addColumn() and QFETCH in merge() carry the block list by its meta type, so the type is declared
// here, outside the unnamed namespace, before either uses it.
Q_DECLARE_METATYPE(QList<PageBlock>)

namespace {

// QByteArray::fromHex() skips characters that are not hex digits, so a typing error gives shorter
// bytes and a failed comparison, not an error here.
QByteArray hex(const char *digits)
{
    return QByteArray::fromHex(digits);
}

// "<!--ここに追加-->" in code page 932.
QByteArray cp932Marker()
{
    // The five Japanese characters take two bytes each, spelled as hex so that they do not depend
    // on the encoding of this source; the ASCII around them is the same in both encodings.
    return "<!--" + hex("82b182b182c992c789c1") + "-->";
}

// Stands in page.htm before a merge, so a page written over it without being cut to its new length
// would show leftover bytes. The empty template is the sharpest case: the page must shrink to
// nothing.
const QByteArray OldPage = "<html>an older page, longer than any page these tests make</html>\r\n"
                           "<body>with a second line</body>\r\n";

// merge_data() spells out the bytes for these two blocks in this order, so a change here needs the
// same change there.
QList<PageBlock> twoBlocks()
{
    return { { u"2002/11/05"_s, u"晴れ"_s }, { u"2002/11/04"_s, u"雨"_s } };
}

} // namespace

// Qt Test runs the private slots in order of declaration and treats a slot ending in `_data` as
// the row source of its namesake, not as a test.
class tst_PageMerge : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void crlf2br_data();
    void crlf2br();
    void crlf2brLongText_data();
    void crlf2brLongText();
    void merge_data();
    void merge();
    void mergeKeepsTemplateEncoding_data();
    void mergeKeepsTemplateEncoding();
    void failingMergeLeavesPageUntouched_data();
    void failingMergeLeavesPageUntouched();
    void pageTemplateInProgramFolder();
};

// The rule behind every row: `<BR>` goes between the CR and the LF of a pair, which grows from two
// characters to six, and nothing else changes.
void tst_PageMerge::crlf2br_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("no line break") << u"今日は晴れ"_s << u"今日は晴れ"_s;
    QTest::newRow("two lines") << u"一行目\r\n二行目"_s << u"一行目\r<BR>\n二行目"_s;
    QTest::newRow("empty line gives two markers") << u"a\r\n\r\nb"_s << u"a\r<BR>\n\r<BR>\nb"_s;
    QTest::newRow("text begins with crlf") << u"\r\na\r\nb"_s << u"\r<BR>\na\r<BR>\nb"_s;
    QTest::newRow("text ends with crlf") << u"a\r\n"_s << u"a\r<BR>\n"_s;
    QTest::newRow("lone cr and lone lf untouched") << u"a\rb\nc"_s << u"a\rb\nc"_s;
    QTest::newRow("lf cr is no pair") << u"a\n\rb"_s << u"a\n\rb"_s;
    // The first CR is followed by another CR, so only the second one forms a pair with the LF.
    QTest::newRow("cr before a pair") << u"a\r\r\nb"_s << u"a\r\r<BR>\nb"_s;
    QTest::newRow("existing br kept") << u"a<BR>b\r\nc<br>"_s << u"a<BR>b\r<BR>\nc<br>"_s;
    QTest::newRow("only a pair") << u"\r\n"_s << u"\r<BR>\n"_s;
}

void tst_PageMerge::crlf2br()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    const QString original = text;
    // The leading `::` is needed because the slot of the same name hides the free function inside
    // this class.
    QCOMPARE(::crlf2br(text), expected);
    QCOMPARE(text, original);
}

// The older conversion kept its search position in 16 bits and failed past 32,767.
void tst_PageMerge::crlf2brLongText_data()
{
    QTest::addColumn<QString>("text");

    // Each line has at least 22 characters, 19 of text, one digit or more and the CRLF, so the
    // whole passes 400,000 with 20,000 pairs to convert.
    QString diary;
    for (int i = 0; i < 20000; ++i)
        diary += u"今日は朝から雨で、傘を持って出かけた。"_s + QString::number(i) + u"\r\n"_s;
    QTest::newRow("20000 diary lines") << diary;

    // A pair whose CR stands at position 32,767 (counting from 1) of the text as built: the
    // first pair has grown to six characters by then.
    QTest::newRow("pair at the old limit") << u"\r\n"_s + QString(32760, u'x') + u"\r\ny\r\nz"_s;

    // The pair starts at index 100,000, which is past the unsigned 16-bit range (65,535) as well
    // as the signed one.
    QTest::newRow("one pair far past the old limit")
        << QString(100000, u'あ') + u"\r\n"_s + QString(10, u'い');
}

void tst_PageMerge::crlf2brLongText()
{
    QFETCH(QString, text);

    // The expected text comes from QString::replace(), a separate way to the same result, since
    // rows of this size cannot be written out by hand.
    QString expected = text;
    expected.replace(u"\r\n"_s, u"\r<BR>\n"_s);
    QCOMPARE(::crlf2br(text), expected);
}

void tst_PageMerge::merge_data()
{
    QTest::addColumn<QByteArray>("templateBytes");
    QTest::addColumn<QList<PageBlock>>("blocks");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray marker = u"<!--ここに追加-->"_s.toUtf8();
    const QByteArray blocks = u"<H1>2002/11/05</H1>\r\n<H2>晴れ</H2>\r\n"
                              "<H1>2002/11/04</H1>\r\n<H2>雨</H2>\r\n"_s.toUtf8();

    QTest::newRow("no marker gives a copy")
        << QByteArray("<html>\r\n<body>\r\n</html>\r\n") << twoBlocks()
        << QByteArray("<html>\r\n<body>\r\n</html>\r\n");
    QTest::newRow("marker line gets the blocks after it")
        << "<body>\r\n" + marker + "\r\n</body>\r\n"
        << twoBlocks() << "<body>\r\n" + marker + "\r\n" + blocks + "</body>\r\n";
    // Blocks are not put at the marker itself but after the end of its line, so the closing tag
    // comes before them. The last line "end" gains a CRLF.
    QTest::newRow("marker between tags: whole line first")
        << "<div>" + marker + "</div>\r\nend" << twoBlocks()
        << "<div>" + marker + "</div>\r\n" + blocks + "end\r\n";
    QTest::newRow("two marker lines get all blocks each")
        << marker + "\r\nmid\r\n" + marker + "\r\n"
        << twoBlocks() << marker + "\r\n" + blocks + "mid\r\n" + marker + "\r\n" + blocks;
    // An empty template has no lines at all, so not even a CRLF is written.
    QTest::newRow("empty template gives empty page") << QByteArray() << twoBlocks() << QByteArray();
    QTest::newRow("last line without terminator ends in crlf")
        << QByteArray("a\r\nb") << twoBlocks() << QByteArray("a\r\nb\r\n");
    // Both CRs end a line and both come out as CRLF, so line ends are normalised, not copied.
    QTest::newRow("lone cr ends a line")
        << QByteArray("a\rb\r") << twoBlocks() << QByteArray("a\r\nb\r\n");
    // A lone LF does not end a line. The marker's line therefore runs to the end of the template,
    // and the blocks follow the CRLF added there, after "b\n".
    QTest::newRow("lf-only template is one line") << "a\n" + marker
            + "\nb\n" << twoBlocks() << "a\n" + marker + "\nb\n\r\n" + blocks;
    QTest::newRow("half-width marker is no marker")
        << u"<!--ｺｺﾆ追加-->\r\n"_s.toUtf8() << twoBlocks() << u"<!--ｺｺﾆ追加-->\r\n"_s.toUtf8();
    QTest::newRow("letters inside the marker make no marker")
        << u"<!--ここに 追加-->\r\n<!-- ここに追加 -->\r\n"_s.toUtf8() << twoBlocks()
        << u"<!--ここに 追加-->\r\n<!-- ここに追加 -->\r\n"_s.toUtf8();
    QTest::newRow("no blocks gives a copy")
        << "x\r\n" + marker + "\r\ny" << QList<PageBlock>() << "x\r\n" + marker + "\r\ny\r\n";
    // Block text goes out as it stands, so markup and `&` reach the page unchanged. The body
    // already holds the `\r<BR>\n` form that crlf2br() makes.
    QTest::newRow("heading and body written unescaped, body spanning lines")
        << marker << QList<PageBlock> { { u"<i>11/05</i>"_s, u"a & b\r<BR>\n<b>c</b>"_s } }
        << marker + "\r\n<H1><i>11/05</i></H1>\r\n<H2>a & b\r<BR>\n<b>c</b></H2>\r\n";
}

void tst_PageMerge::merge()
{
    QFETCH(QByteArray, templateBytes);
    QFETCH(QList<PageBlock>, blocks);
    QFETCH(QByteArray, expected);

    TestProgramFolder dir;
    dir.write(u"html.txt"_s, templateBytes);
    dir.write(u"page.htm"_s, OldPage);

    // page.htm already holds OldPage here, so this covers replacing a page;
    // mergeKeepsTemplateEncoding() covers creating one.
    mergePage(
        dir.filePath(u"page.htm"_s), dir.filePath(u"html.txt"_s), blocks, TextCodec::system());
    QCOMPARE(dir.read(u"page.htm"_s), expected);
    QCOMPARE(dir.read(u"html.txt"_s), templateBytes);
}

void tst_PageMerge::mergeKeepsTemplateEncoding_data()
{
    QTest::addColumn<bool>("forcedCp932");
    QTest::addColumn<QByteArray>("templateBytes");
    QTest::addColumn<QByteArray>("expected");

    // Block: heading "11/05", body "晴😀" (晴 is 90 B0 in code page 932).
    const QByteArray tail = "<H1>11/05</H1>\r\n<H2>";
    // The emoji is U+1F600, decimal 128512. It takes two UTF-16 units in a QString, yet must give
    // one reference for the whole code point, not one for each half.
    QTest::newRow("cp932 template: emoji becomes a reference")
        << false << "<p>" + hex("93fa8b4c") + "</p>\r\n" + cp932Marker() + "\r\n"
        << "<p>" + hex("93fa8b4c") + "</p>\r\n" + cp932Marker() + "\r\n" + tail + hex("90b0")
            + "&#128512;</H2>\r\n";
    QTest::newRow("cp932 template on a cp932 system")
        << true << cp932Marker()
        << cp932Marker() + "\r\n" + tail + hex("90b0") + "&#128512;</H2>\r\n";
    const QByteArray utf8Marker = u"<!--ここに追加-->"_s.toUtf8();
    QTest::newRow("utf8 template keeps the emoji")
        << false << utf8Marker << utf8Marker + "\r\n" + tail + u"晴😀"_s.toUtf8() + "</H2>\r\n";
    // The BOM shares the first line with the marker. The marker must still be found, and the three
    // bytes must come out once, at the very start.
    QTest::newRow("utf8 template with bom keeps the bom")
        << false << "\xEF\xBB\xBF" + utf8Marker
        << "\xEF\xBB\xBF" + utf8Marker + "\r\n" + tail + u"晴😀"_s.toUtf8() + "</H2>\r\n";
}

void tst_PageMerge::mergeKeepsTemplateEncoding()
{
    QFETCH(bool, forcedCp932);
    QFETCH(QByteArray, templateBytes);
    QFETCH(QByteArray, expected);

    TestProgramFolder dir;
    dir.write(u"html.txt"_s, templateBytes);
    const TextCodec codec = forcedCp932 ? TextCodec::forcedCp932() : TextCodec::system();

    mergePage(dir.filePath(u"page.htm"_s), dir.filePath(u"html.txt"_s),
        { { u"11/05"_s, u"晴😀"_s } }, codec);
    QCOMPARE(dir.read(u"page.htm"_s), expected);
}

// The older merge emptied the page before it found the template missing; now the page is
// replaced only by a finished one.
void tst_PageMerge::failingMergeLeavesPageUntouched_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<int>("number");

    QTest::newRow("template missing") << u"page.htm"_s << u"missing.txt"_s << 53;
    QTest::newRow("template is a folder") << u"page.htm"_s << u"folder"_s << 75;
    // The parent of this output path is the template, a plain file, so no page can be created
    // beneath it.
    QTest::newRow("output folder is a file") << u"html.txt/page.htm"_s << u"html.txt"_s << 75;
    QTest::newRow("output is a folder") << u"folder"_s << u"html.txt"_s << 75;
}

void tst_PageMerge::failingMergeLeavesPageUntouched()
{
    QFETCH(QString, output);
    QFETCH(QString, templateName);
    QFETCH(int, number);

    TestProgramFolder dir;
    const QByteArray templateBytes = u"<!--ここに追加-->\r\n"_s.toUtf8();
    dir.write(u"html.txt"_s, templateBytes);
    dir.write(u"page.htm"_s, OldPage);
    QVERIFY(QDir(dir.path()).mkdir(u"folder"_s));
    // Taken after all the setup, the new folder included, so that any difference later comes from
    // the merge. QDir sorts the names by default, which makes the two lists comparable.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    try {
        mergePage(
            dir.filePath(output), dir.filePath(templateName), twoBlocks(), TextCodec::system());
        // QFAIL records the failure and leaves the function, so a merge that wrongly succeeds
        // never reaches the checks below.
        QFAIL("the merge did not fail");
    } catch (const LarkError &error) {
        QCOMPARE(error.number(), number);
        QVERIFY(!error.description().isEmpty());
    }
    QCOMPARE(dir.read(u"page.htm"_s), OldPage);
    QCOMPARE(dir.read(u"html.txt"_s), templateBytes);
    // No half-written work file is left beside the page.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

void tst_PageMerge::pageTemplateInProgramFolder()
{
    TestProgramFolder dir;
    QCOMPARE(pageTemplatePath(dir.folder()), QDir::toNativeSeparators(dir.path() + u"/html.txt"_s));
#ifdef Q_OS_WIN
    // A root folder already ends in a separator, and the path must not get a second one.
    QCOMPARE(pageTemplatePath(ProgramFolder(u"C:\\"_s)), u"C:\\html.txt"_s);
#else
    QCOMPARE(pageTemplatePath(ProgramFolder(u"/"_s)), u"/html.txt"_s);
#endif

    RecordingSystemActions system;
    QStringList failures;
    const auto failed = [&failures](const QString &message) { failures.append(message); };
    openPageTemplate(system, dir.folder(), failed);
    // Checked before the element is read: QCOMPARE leaves the test on a mismatch, so index 0
    // exists in the lines below.
    QCOMPARE(system.opened.size(), 1);
    QCOMPARE(system.opened[0].path, QDir::toNativeSeparators(dir.path() + u"/html.txt"_s));
    QCOMPARE(system.opened[0].workingFolder, dir.path());
    QCOMPARE(system.endCalls, 0);
    QVERIFY(failures.isEmpty());

    // A failure names the file and the reason.
    // Keyed by the path the system is handed: in its own separators.
    system.openFailures.insert(
        QDir::toNativeSeparators(dir.path() + u"/html.txt"_s), u"開くプログラムがありません。"_s);
    openPageTemplate(system, dir.folder(), failed);
    // The list must hold exactly one message, as the first, successful call added none: a fixed
    // line, the path, an empty line, then the reason the system gave.
    QCOMPARE(failures,
        QStringList { u"スタイルのファイルを開けませんでした。\n"_s
            + QDir::toNativeSeparators(dir.path() + u"/html.txt"_s)
            + u"\n\n開くプログラムがありません。"_s });
}

QTEST_GUILESS_MAIN(tst_PageMerge)
#include "tst_pagemerge.moc"
