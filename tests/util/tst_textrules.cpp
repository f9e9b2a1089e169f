#include "util/LineBreaks.h"
#include "util/TrailingSeparator.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The shared rules for texts and paths: where a line ends, and a folder's trailing separator.
class tst_TextRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lines_data();
    void lines();
    void trailingSeparator_data();
    void trailingSeparator();
};

void tst_TextRules::lines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("empty") << u""_s << QStringList();
    QTest::newRow("one line without a break") << u"天気"_s << QStringList { u"天気"_s };
    QTest::newRow("a break at the end starts no line") << u"a\r\n"_s << QStringList { u"a"_s };
    QTest::newRow("CR LF, lone CR, lone LF")
        << u"a\r\nb\rc\nd"_s << QStringList { u"a"_s, u"b"_s, u"c"_s, u"d"_s };
    // LF CR is two breaks, CR CR LF too: each break ends exactly one line.
    QTest::newRow("LF then CR") << u"a\n\rb"_s << QStringList { u"a"_s, u""_s, u"b"_s };
    QTest::newRow("CR then CR LF") << u"a\r\r\nb"_s << QStringList { u"a"_s, u""_s, u"b"_s };
    QTest::newRow("only breaks") << u"\r\n\r\n"_s << QStringList { u""_s, u""_s };
    QTest::newRow("blanks are kept") << u" a \r\n\t"_s << QStringList { u" a "_s, u"\t"_s };
}

void tst_TextRules::lines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);

    QCOMPARE(LineBreaks::split(text), lines);

    // The bytes of the same text split alike, and the lines with their breaks give it back
    // whole: what the settings file relies on to keep untouched lines byte for byte.
    const QByteArray bytes = text.toUtf8();
    const QByteArrayView view(bytes);
    QStringList byteLines;
    QByteArray rejoined;
    LineBreaks::forEachLine(view, [&](const LineBreaks::Line &line) {
        byteLines.append(QString::fromUtf8(view.sliced(line.start, line.end - line.start)));
        rejoined += view.sliced(line.start, line.next - line.start);
    });
    QCOMPARE(byteLines, lines);
    QCOMPARE(rejoined, bytes);
}

void tst_TextRules::trailingSeparator_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("expected");

    const QChar native = QDir::separator();
    QTest::newRow("folder") << u"/home/user"_s << native << u"/home/user"_s + native;
    QTest::newRow("root") << u"/"_s << native << u"/"_s;
    QTest::newRow("already ending in one") << u"/srv/"_s << native << u"/srv/"_s;
    QTest::newRow("empty") << u""_s << native << QString(native);
    // Another separator style: only its own separator ends a folder.
    QTest::newRow("Windows style") << u"C:\\diary"_s << QChar(u'\\') << u"C:\\diary\\"_s;
    QTest::newRow("Windows style drive root") << u"C:\\"_s << QChar(u'\\') << u"C:\\"_s;
    if (native == u'/') {
        QTest::newRow("Windows style, a slash is no separator")
            << u"C:/diary/"_s << QChar(u'\\') << u"C:/diary/\\"_s;
    }
}

void tst_TextRules::trailingSeparator()
{
    QFETCH(QString, folder);
    QFETCH(QChar, separator);
    QFETCH(QString, expected);

    QCOMPARE(withTrailingSeparator(folder, separator), expected);
}

QTEST_GUILESS_MAIN(tst_TextRules)
#include "tst_textrules.moc"
