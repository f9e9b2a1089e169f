#include "platform/gui/FontFamilyNames.h"
#include "platform/gui/FontNameTable.h"

#include <QFontDatabase>
#include <QTest>
#include <QtEndian>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Record {
    quint16 platform;
    quint16 encoding;
    quint16 language;
    quint16 nameId;
    QString name;
};

void put(QByteArray &bytes, quint16 value)
{
    char big[2];
    qToBigEndian(value, big);
    bytes.append(big, 2);
}

// A name table of format 0 holding records, their strings in UTF-16 as Windows' records are.
QByteArray nameTable(const QList<Record> &records)
{
    QByteArray head;
    QByteArray strings;
    put(head, 0);
    put(head, quint16(records.size()));
    put(head, quint16(6 + 12 * records.size()));
    for (const Record &record : records) {
        QByteArray text;
        for (const QChar c : record.name)
            put(text, c.unicode());
        put(head, record.platform);
        put(head, record.encoding);
        put(head, record.language);
        put(head, record.nameId);
        put(head, quint16(text.size()));
        put(head, quint16(strings.size()));
        strings += text;
    }
    return head + strings;
}

// Windows' Unicode records: family (1) and typographic family (16) names.
Record windows(quint16 language, quint16 nameId, const QString &name)
{
    return { 3, 1, language, nameId, name };
}

} // namespace

// The family names of a font's name table, and the Japanese names of the installed faces as
// their tables give them (the way Windows finds them).
class tst_fontnametable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void familyNames_data()
    {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QStringList>("all");
        QTest::addColumn<QString>("japanese");
        QTest::addColumn<QString>("english");

        const Record mincho = windows(0x0409, 1, u"IPAMincho"_s);
        const Record minchoJa = windows(0x0411, 1, u"IPA明朝"_s);
        QTest::newRow("English and Japanese") << nameTable({ mincho, minchoJa,
            windows(0x0409, 2, u"Regular"_s), windows(0x0411, 4, u"IPA明朝 標準"_s) })
                                              << QStringList { "IPAMincho", "IPA明朝" } << "IPA明朝"
                                              << "IPAMincho";
        QTest::newRow("the typographic family counts before the plain one, in either order")
            << nameTable({ windows(0x0411, 16, u"游ゴシック"_s),
                   windows(0x0409, 1, u"Yu Gothic Light"_s),
                   windows(0x0411, 1, u"游ゴシック Light"_s), windows(0x0409, 16, u"Yu Gothic"_s) })
            << QStringList { "游ゴシック", "Yu Gothic Light", "游ゴシック Light", "Yu Gothic" }
            << "游ゴシック"
            << "Yu Gothic";
        QTest::newRow("US English before other English, full Unicode records too")
            << nameTable({ windows(0x0809, 1, u"Colour Face"_s),
                   { 3, 10, 0x0409, 1, u"Color Face"_s }, windows(0x0c09, 1, u"Colour Face"_s) })
            << QStringList { "Colour Face", "Color Face" } << QString() << "Color Face";
        QTest::newRow("Macintosh records, language tags and other names are not read")
            << nameTable({ { 1, 0, 11, 1, u"MacName"_s }, windows(0x8000, 1, u"Tagged"_s),
                   { 0, 3, 0, 1, u"Unicode platform"_s }, { 3, 0, 0x0411, 1, u"Symbol"_s },
                   windows(0x0411, 4, u"IPA明朝 標準"_s), mincho })
            << QStringList { "IPAMincho" } << QString() << "IPAMincho";
        QTest::newRow("an empty name is none")
            << nameTable({ windows(0x0411, 1, QString()), mincho }) << QStringList { "IPAMincho" }
            << QString() << "IPAMincho";
        QTest::newRow("no table") << QByteArray() << QStringList() << QString() << QString();
        QTest::newRow("a header cut short")
            << QByteArray("\0\0\0", 3) << QStringList() << QString() << QString();

        // A record counted but cut off, and one whose string lies past the end: what comes
        // before the fault is read.
        const QByteArray whole = nameTable({ mincho, minchoJa });
        QTest::newRow("the second record cut off")
            << whole.left(6 + 12 + 6) << QStringList() << QString() << QString();
        QByteArray pastTheEnd = nameTable({ minchoJa, mincho });
        pastTheEnd.chop(2);
        QTest::newRow("the last string past the end")
            << pastTheEnd << QStringList { "IPA明朝" } << "IPA明朝" << QString();
    }
    void familyNames()
    {
        QFETCH(QByteArray, table);
        QFETCH(QStringList, all);
        QFETCH(QString, japanese);
        QFETCH(QString, english);
        const FontNameTable::FamilyNames names
            = FontNameTable::familyNames(table, FontNameTable::Japanese);
        QCOMPARE(names.all, all);
        QCOMPARE(names.inLanguage, japanese);
        QCOMPARE(names.english, english);
    }

    // The IPA faces the tests install carry their Japanese names in their tables; the Latin
    // face has none, and a name Qt answers with a stand-in face gets nothing.
    void installedFacesByTheirTables()
    {
        const QStringList families { u"IPAMincho"_s, u"IPAGothic"_s, u"IPAPMincho"_s,
            u"IPAPGothic"_s, u"DejaVu Sans"_s, u"No Such Face"_s };
        const QHash<QString, QString> names
            = FontFamilyNames::localNamesFromFonts(families, FontNameTable::Japanese);
        QCOMPARE(names.value(u"IPAMincho"_s), u"IPA明朝"_s);
        QCOMPARE(names.value(u"IPAGothic"_s), u"IPAゴシック"_s);
        QCOMPARE(names.value(u"IPAPMincho"_s), u"IPA P明朝"_s);
        QCOMPARE(names.value(u"IPAPGothic"_s), u"IPA Pゴシック"_s);
        // Keyed by each of the family's names, its Japanese one too.
        QCOMPARE(names.value(u"IPA明朝"_s), u"IPA明朝"_s);
        QVERIFY(!names.contains(u"DejaVu Sans"_s));
        QVERIFY(!names.contains(u"No Such Face"_s));
        QCOMPARE(names.size(), 8);

        // The system's own way (fontconfig on Linux) agrees.
        const QHash<QString, QString> system = FontFamilyNames::localNames(u"ja"_s);
        for (const QString &family : families.first(4))
            QCOMPARE(system.value(family), names.value(family));
    }

    // A face is stored under its English name, the one Qt lists the test faces by; a name Qt
    // answers with a stand-in face stays as it is.
    void storedName_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("stored");
        QTest::newRow("IPAMincho") << "IPAMincho"
                                   << "IPAMincho";
        QTest::newRow("IPAPGothic") << "IPAPGothic"
                                    << "IPAPGothic";
        QTest::newRow("a face not installed") << "No Such Face"
                                              << "No Such Face";
    }
    void storedName()
    {
        QFETCH(QString, family);
        QFETCH(QString, stored);
        QCOMPARE(FontFamilyNames::storedName(family), stored);
    }
};

QTEST_MAIN(tst_fontnametable)
#include "tst_fontnametable.moc"
