/*
 * Checks how a font choice travels through larkpage.ini. FontSetting::write stores a face name,
 * size and two style flags under [font], and FontSetting::read turns them back into optional
 * values. The tests that touch the file each do so through an ini opened on a temporary program
 * folder, so none sees another's settings. The two parse functions are also tried directly, with
 * values a hand-edited file might hold.
 */
#include "app/ini.h"
#include "diary/FontSetting.h"
#include "support/FileSizeLimit.h"
#include "support/TestProgramFolder.h"

#include <QTest>

class tst_fontsetting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nothingWithoutAName()
    {
        TestProgramFolder folder;
        // Size, bold and italic are all valid here, so the missing name alone makes read return
        // nothing.
        folder.write(
            QStringLiteral("larkpage.ini"), "[font]\r\nsize=20\r\nbold=True\r\nitalic=True\r\n");
        const ini settings(folder.folder(), codec_);
        QVERIFY(!FontSetting::read(settings).has_value());
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        // The exact text expected in the file: 12.0 loses its fraction and becomes 12, and
        // 16777215 keeps all eight digits, where six significant digits would give 1.67772e+07.
        QTest::addColumn<QString>("sizeText");
        QTest::newRow("half point") << "IPAMincho" << 10.5 << false << false << "10.5";
        QTest::newRow("quarter point, bold") << "ＭＳ 明朝" << 11.25 << true << false << "11.25";
        QTest::newRow("whole point, italic") << "IPAGothic" << 12.0 << false << true << "12";
        // Plain decimals at either end of the range: never an exponent.
        QTest::newRow("large size") << "IPAGothic" << 16777215.0 << false << false << "16777215";
        QTest::newRow("small size") << "IPAGothic" << 0.1 << false << false << "0.1";
        // 10.3 has no exact binary form, so this row fails if the size is written with the long
        // tail of digits behind it.
        QTest::newRow("bold italic, single precision")
            << "Noto Sans CJK JP" << 10.3 << true << true << "10.3";
    }
    void roundTrip()
    {
        QFETCH(QString, name);
        QFETCH(double, size);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QString, sizeText);
        TestProgramFolder folder;
        const ini settings(folder.folder(), codec_);
        QVERIFY(FontSetting::write(settings, name, size, bold, italic));

        // The stored text is checked before FontSetting::read sees it, since a lenient parser
        // could hide a changed spelling.
        QCOMPARE(settings.iniread("font", "size"), sizeText);
        QCOMPARE(settings.iniread("font", "bold"),
            bold ? QStringLiteral("True") : QStringLiteral("False"));
        QCOMPARE(settings.iniread("font", "italic"),
            italic ? QStringLiteral("True") : QStringLiteral("False"));
        // Written in the order name, size, bold, italic.
        const QByteArray file = folder.read(QStringLiteral("larkpage.ini"));
        // A missing key gives -1 and breaks the rising chain below. The search covers values too,
        // so no face name in the rows may contain one of the later key names.
        const qsizetype at[] = { file.indexOf("name"), file.indexOf("size"), file.indexOf("bold"),
            file.indexOf("italic") };
        QVERIFY(at[0] >= 0 && at[0] < at[1] && at[1] < at[2] && at[2] < at[3]);

        const std::optional<FontSetting> read = FontSetting::read(settings);
        QVERIFY(read.has_value());
        QCOMPARE(read->name, name);
        // The expected size comes from the stored text, so both sides are parsed from the same
        // digits and can be compared exactly.
        QCOMPARE(read->size, std::optional<double>(sizeText.toDouble()));
        QCOMPARE(read->bold, std::optional<bool>(bold));
        QCOMPARE(read->italic, std::optional<bool>(italic));
    }

    // A write cut short stores no key at all: never a new face with the old size.
    void failedWriteStoresNoKey()
    {
        TestProgramFolder folder;
        // These are 33 bytes, so the limit below is 37. Changing IPAGothic to IPAMincho keeps the
        // length, but size=10.5 and the two flag lines bring the file to 57 bytes. Storing the
        // keys one at a time would therefore get the new name in before failing.
        const QByteArray before = "[font]\r\nname=IPAGothic\r\nsize=20\r\n";
        folder.write(QStringLiteral("larkpage.ini"), before);
        const ini settings(folder.folder(), codec_);
        bool written = true;
        bool limited = false;
        {
            // Room for the file with the face name changed, not for all four keys.
            FileSizeLimit limit(before.size() + 4);
            // Both results are copied out of the block, so the file is read back and checked after
            // the limit object is gone.
            limited = limit.active();
            if (limited)
                written = FontSetting::write(settings, "IPAMincho", 10.5, true, true);
        }
        if (!limited)
            QSKIP("cannot lower the file size limit");
        QVERIFY(!written);
        QCOMPARE(folder.read(QStringLiteral("larkpage.ini")), before);
    }

    void invalidValuesAreIgnored_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("validBool");
        // Each value goes to both parsers, and no row is accepted by both: 9 is a size but not a
        // flag. Zero is refused while roundTrip accepts 0.1, so a size must be above zero.
        QTest::addColumn<bool>("validSize");
        QTest::newRow("True") << "True" << true << false;
        QTest::newRow("false in small letters") << "false" << true << false;
        QTest::newRow("yes") << "yes" << false << false;
        QTest::newRow("number") << "9" << false << true;
        QTest::newRow("decimal comma") << "10,5" << false << false;
        QTest::newRow("zero size") << "0" << false << false;
        QTest::newRow("negative size") << "-12" << false << false;
        QTest::newRow("empty") << "" << false << false;
    }
    void invalidValuesAreIgnored()
    {
        QFETCH(QString, value);
        QFETCH(bool, validBool);
        QFETCH(bool, validSize);
        QCOMPARE(FontSetting::parseBool(value).has_value(), validBool);
        QCOMPARE(FontSetting::parseSize(value).has_value(), validSize);
    }

private:
    TextCodec codec_ = TextCodec::system();
};

// No application object exists while these tests run, so the code they call must work without one.
QTEST_APPLESS_MAIN(tst_fontsetting)
#include "tst_fontsetting.moc"
