#include "app/ini.h"

#include "support/CodecTables.h"
#include "support/FileSizeLimit.h"
#include "support/ScopedCurrentFolder.h"
#include "support/TestFiles.h"
#include "support/TestProgramFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// 日記 in code page 932.
const QByteArray Cp932Nikki = hex("93fa8b4c");

} // namespace

Q_DECLARE_METATYPE(IniEntry)

class tst_ini : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void noFileReadsEmptyAndFirstWriteCreatesIt();
    void read_data();
    void read();
    void write_data();
    void write();
    void valuesReadBackUnchanged_data();
    void valuesReadBackUnchanged();
    void oddCp932BytesSurviveRewrites_data();
    void oddCp932BytesSurviveRewrites();
    void changedFileIsReadAgain_data();
    void changedFileIsReadAgain();
    void rootFolderGivesOneSeparator();
    void currentDirectoryDoesNotChangeTheFile();
    void failedWriteLeavesFileAsItWas_data();
    void failedWriteLeavesFileAsItWas();
    void groupWriteAsSingleWritesWould_data();
    void groupWriteAsSingleWritesWould();
    void failedGroupWriteStoresNothing();
};

void tst_ini::noFileReadsEmptyAndFirstWriteCreatesIt()
{
    TestProgramFolder dir;
    const TextCodec codec = TextCodec::system();
    const ini settings(dir.folder(), codec);

    QCOMPARE(settings.filePath(), QDir::toNativeSeparators(dir.path() + u"/larkpage.ini"_s));
    QCOMPARE(settings.iniread(u"poruka"_s, u"folder"_s), QString());
    QCOMPARE(settings.iniread(u"font"_s, u"name"_s), QString());
    QVERIFY(!dir.exists(u"larkpage.ini"_s));

    QVERIFY(settings.iniwrite(u"poruka"_s, u"folder"_s, u"/opt/ぽるか"_s) != 0);
    QCOMPARE(dir.read(u"larkpage.ini"_s), u"[poruka]\r\nfolder=/opt/ぽるか\r\n"_s.toUtf8());
    QCOMPARE(settings.iniread(u"poruka"_s, u"folder"_s), u"/opt/ぽるか"_s);
    // Private like the month files it leads to.
    QVERIFY(TestFiles::isOwnerOnly(settings.filePath()));
}

void tst_ini::read_data()
{
    QTest::addColumn<bool>("forcedCp932");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QByteArray ext = "[ext]\r\n*=htm,jpg,\r\nHTM=updated\r\n";
    QTest::newRow("key found") << false << ext << u"ext"_s << u"*"_s << u"htm,jpg,"_s;
    QTest::newRow("small-letter key finds capitals")
        << false << ext << u"ext"_s << u"htm"_s << u"updated"_s;
    QTest::newRow("section case ignored") << false << ext << u"EXT"_s << u"Htm"_s << u"updated"_s;
    QTest::newRow("missing section") << false << ext << u"html"_s << u"htm"_s << QString();
    QTest::newRow("missing key") << false << ext << u"ext"_s << u"gif"_s << QString();
    QTest::newRow("empty value") << false << QByteArray("[html]\r\nfile=\r\n") << u"html"_s
                                 << u"file"_s << QString();
    QTest::newRow("key of another section not found")
        << false << QByteArray("[font]\r\nname=x\r\n[html]\r\n") << u"html"_s << u"name"_s
        << QString();
    QTest::newRow("entries before any section belong to none")
        << false << QByteArray("name=x\r\n[font]\r\n") << u"font"_s << u"name"_s << QString();
    QTest::newRow("first of two matching keys")
        << false << QByteArray("[a]\r\nk=1\r\nK=2\r\n[A]\r\nk=3\r\n") << u"a"_s << u"k"_s << u"1"_s;
    QTest::newRow("blanks around the equals sign and the value")
        << false << QByteArray("  [ font ]  \r\n\t name \t=  MS Mincho \t\r\n") << u"font"_s
        << u"name"_s << u"MS Mincho"_s;
    QTest::newRow("double quotes removed")
        << false << QByteArray("[a]\r\nk=\"  x  \"\r\n") << u"a"_s << u"k"_s << u"  x  "_s;
    QTest::newRow("lone double quote kept")
        << false << QByteArray("[a]\r\nk=\"x\r\n") << u"a"_s << u"k"_s << u"\"x"_s;
    QTest::newRow("single quotes kept")
        << false << QByteArray("[a]\r\nk='x'\r\n") << u"a"_s << u"k"_s << u"'x'"_s;
    QTest::newRow("equals sign inside the value")
        << false << QByteArray("[a]\r\nk=b=c\r\n") << u"a"_s << u"k"_s << u"b=c"_s;
    QTest::newRow("full-width spaces are part of the value")
        << false << u"[a]\r\nk=　x　\r\n"_s.toUtf8() << u"a"_s << u"k"_s << u"　x　"_s;
    QTest::newRow("lf line ends") << false << QByteArray("[a]\nj=1\nk=2\n") << u"a"_s << u"k"_s
                                  << u"2"_s;
    QTest::newRow("lone cr line ends")
        << false << QByteArray("[a]\rj=1\rk=2") << u"a"_s << u"k"_s << u"2"_s;
    QTest::newRow("utf8 bom before the first section")
        << false << QByteArray("\xEF\xBB\xBF[poruka]\r\nfolder=/p\r\n") << u"poruka"_s
        << u"folder"_s << u"/p"_s;
    QTest::newRow("value cut at a nul")
        << false << QByteArray("[a]\r\nk=ab\0cd\r\n", 14) << u"a"_s << u"k"_s << u"ab"_s;

    QTest::newRow("300 single-byte characters give 254")
        << false << "[a]\r\nk=" + QByteArray(300, 'x') + "\r\n"
        << u"a"_s << u"k"_s << QString(254, u'x');
    QTest::newRow("utf8 cut not inside a character")
        << false << "[a]\r\nk=" + QByteArray(253, 'x') + u"あい"_s.toUtf8() << u"a"_s << u"k"_s
        << QString(253, u'x');

    QTest::newRow("cp932 file recognised")
        << false << "[html]\r\nfile=/web/" + Cp932Nikki + ".htm\r\n"
        << u"html"_s << u"file"_s << u"/web/日記.htm"_s;
    QTest::newRow("cp932 section name") << false << "[" + Cp932Nikki + "]\r\nk=v\r\n"
                                        << u"日記"_s << u"k"_s << u"v"_s;
    QByteArray cp932Long = "[a]\r\nk=x";
    for (int i = 0; i < 150; ++i)
        cp932Long += hex("82a0"); // あ
    QTest::newRow("cp932 system cuts at 254 cp932 bytes")
        << true << cp932Long << u"a"_s << u"k"_s << u"x"_s + QString(126, u'あ');
    QTest::newRow("utf8 system also cuts a cp932 file at 254 cp932 bytes")
        << false << cp932Long << u"a"_s << u"k"_s << u"x"_s + QString(126, u'あ');
    QTest::newRow("a UTF-8 file is cut at 254 cp932 bytes too: 127 Japanese characters")
        << false << "[a]\r\nk=" + QString(150, u'あ').toUtf8() << u"a"_s << u"k"_s
        << QString(127, u'あ');
    QTest::newRow("a cp932 settings value in half-width katakana names the file right")
        << false << QByteArray("[html]\r\nfile=\xc8\xba.htm\r\n") << u"html"_s << u"file"_s
        << u"ﾈｺ.htm"_s;
}

void tst_ini::read()
{
    QFETCH(bool, forcedCp932);
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    TestProgramFolder dir;
    dir.write(u"larkpage.ini"_s, file);
    const TextCodec codec = codecFor(forcedCp932);
    const ini settings(dir.folder(), codec);

    QCOMPARE(settings.iniread(section, key), expected);
    QCOMPARE(dir.read(u"larkpage.ini"_s), file);
}

void tst_ini::write_data()
{
    QTest::addColumn<bool>("forcedCp932");
    QTest::addColumn<QByteArray>("before"); // empty: no file
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    const QByteArray others = "; written by hand\r\n\r\nodd line without equals\r\n";
    QTest::newRow("value replaced, every other line kept")
        << false << others + "[poruka]\r\nfolder=/old\r\n  \r\n[font]\r\nname=x\r\n"
        << u"poruka"_s << u"folder"_s << u"/new"_s
        << others + "[poruka]\r\nfolder=/new\r\n  \r\n[font]\r\nname=x\r\n";
    QTest::newRow("key keeps its spelling, case ignored")
        << false << QByteArray("[Font]\r\n  Name = a\r\nsize=9\r\n") << u"FONT"_s << u"name"_s
        << u"b"_s << QByteArray("[Font]\r\n  Name =b\r\nsize=9\r\n");
    QTest::newRow("first key of first section replaced")
        << false << QByteArray("[a]\r\nk=1\r\nk=2\r\n[a]\r\nk=3\r\n") << u"a"_s << u"k"_s << u"9"_s
        << QByteArray("[a]\r\nk=9\r\nk=2\r\n[a]\r\nk=3\r\n");
    QTest::newRow("new key after the section's last entry")
        << false << QByteArray("[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n") << u"a"_s << u"z"_s << u"3"_s
        << QByteArray("[a]\r\nx=1\r\nz=3\r\n\r\n[b]\r\ny=2\r\n");
    QTest::newRow("new key in an empty section")
        << false << QByteArray("[a]\r\n[b]\r\n") << u"a"_s << u"k"_s << u"v"_s
        << QByteArray("[a]\r\nk=v\r\n[b]\r\n");
    QTest::newRow("new section after a last line without line end")
        << false << QByteArray("[a]\r\nx=1") << u"b"_s << u"k"_s << u"v"_s
        << QByteArray("[a]\r\nx=1\r\n[b]\r\nk=v\r\n");
    QTest::newRow("empty value keeps the key")
        << false << QByteArray("[a]\r\nk=v\r\n") << u"a"_s << u"k"_s << QString()
        << QByteArray("[a]\r\nk=\r\n");
    QTest::newRow("lf lines kept, written line ends in crlf")
        << false << QByteArray("[a]\nx=1\nk=v\n") << u"a"_s << u"k"_s << u"w"_s
        << QByteArray("[a]\nx=1\nk=w\r\n");
    QTest::newRow("value with blanks at its ends stored in quotes")
        << false << QByteArray() << u"a"_s << u"k"_s << u" x "_s
        << QByteArray("[a]\r\nk=\" x \"\r\n");
    QTest::newRow("quoted value stored in a second pair")
        << false << QByteArray() << u"a"_s << u"k"_s << u"\"x\""_s
        << QByteArray("[a]\r\nk=\"\"x\"\"\r\n");
    QTest::newRow("line breaks in a value cannot start new lines")
        << false << QByteArray("[a]\r\n") << u"a"_s << u"k"_s << u"x\r\n[b]\r\ny=1"_s
        << QByteArray("[a]\r\nk=x  [b]  y=1\r\n");
    QTest::newRow("utf8 bom kept")
        << false << QByteArray("\xEF\xBB\xBF[a]\r\n") << u"a"_s << u"k"_s << u"日"_s
        << "\xEF\xBB\xBF[a]\r\nk=" + u"日"_s.toUtf8() + "\r\n";
    QTest::newRow("cp932 file written in cp932")
        << false << "[html]\r\nfile=" + Cp932Nikki + "\r\n"
        << u"html"_s << u"date"_s << u"日記"_s
        << "[html]\r\nfile=" + Cp932Nikki + "\r\ndate=" + Cp932Nikki + "\r\n";
    QTest::newRow("cp932 file drops what cp932 cannot hold")
        << false << QByteArray("[a]\r\nk=\x93\xfa\r\n") << u"a"_s << u"k"_s << u"晴😀"_s
        << "[a]\r\nk=" + hex("90b0") + "\r\n";
    QTest::newRow("new file on a cp932 system is cp932")
        << true << QByteArray() << u"a"_s << u"k"_s << u"日記"_s
        << "[a]\r\nk=" + Cp932Nikki + "\r\n";
}

void tst_ini::write()
{
    QFETCH(bool, forcedCp932);
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    TestProgramFolder dir;
    if (!before.isEmpty())
        dir.write(u"larkpage.ini"_s, before);
    const TextCodec codec = codecFor(forcedCp932);
    const ini settings(dir.folder(), codec);

    QVERIFY(settings.iniwrite(section, key, value) != 0);
    QCOMPARE(dir.read(u"larkpage.ini"_s), after);
}

void tst_ini::valuesReadBackUnchanged_data()
{
    QTest::addColumn<bool>("forcedCp932");
    QTest::addColumn<QString>("value");

    const QStringList values = { u"C:\\web\\diary.htm"_s, u"/home/a/日記.htm"_s, u" lead"_s,
        u"trail\t"_s, u"\"quoted\""_s, u"\""_s, u"\"\""_s, u"a=b"_s, u"[x]"_s, u";c"_s,
        u"　全角　"_s, u"11.25"_s, u"True"_s, QString(84, u'日') };
    for (bool cp932 : { false, true })
        for (const QString &value : values)
            QTest::newRow(qPrintable((cp932 ? u"cp932 "_s : u"utf8 "_s) + value.left(20)))
                << cp932 << value;
}

void tst_ini::valuesReadBackUnchanged()
{
    QFETCH(bool, forcedCp932);
    QFETCH(QString, value);

    TestProgramFolder dir;
    const TextCodec codec = codecFor(forcedCp932);
    const ini settings(dir.folder(), codec);

    QVERIFY(settings.iniwrite(u"html"_s, u"file"_s, u"first"_s) != 0);
    QVERIFY(settings.iniwrite(u"html"_s, u"file"_s, value) != 0);
    QVERIFY(settings.iniwrite(u"html"_s, u"dir"_s, value) != 0);
    QCOMPARE(settings.iniread(u"html"_s, u"file"_s), value);
    QCOMPARE(settings.iniread(u"HTML"_s, u"DIR"_s), value);
}

// A settings file from the Windows edition with a byte code page 932 has no character for: its
// Japanese values read right, and writing a key gives back every byte of the other lines, and of
// a value read and written back unchanged.
void tst_ini::oddCp932BytesSurviveRewrites_data()
{
    QTest::addColumn<QByteArray>("odd");
    QTest::newRow("0x80") << hex("80");
    QTest::newRow("0xA0") << hex("a0");
    QTest::newRow("0xFD") << hex("fd");
    QTest::newRow("0xFF") << hex("ff");
    QTest::newRow("unassigned pair 85 40") << hex("8540");
}

void tst_ini::oddCp932BytesSurviveRewrites()
{
    QFETCH(QByteArray, odd);
    const QByteArray font = TextCodec::encode(u"ＭＳ 明朝"_s, TextEncoding::Cp932);
    const QByteArray history = "history=C:\\web\\" + Cp932Nikki + odd + ".htm\r\n";
    const QByteArray before = "[font]\r\nname=" + font + "\r\n[html]\r\n" + history;
    TestProgramFolder dir;
    dir.write(u"larkpage.ini"_s, before);
    const TextCodec codec = TextCodec::system(); // outlives settings, which keeps a reference
    const ini settings(dir.folder(), codec);

    QCOMPARE(settings.iniread(u"font"_s, u"name"_s), u"ＭＳ 明朝"_s);
    const QString value = settings.iniread(u"html"_s, u"history"_s);
    QVERIFY2(value.startsWith(u"C:\\web\\日記"_s), qPrintable(value));
    QVERIFY(settings.iniwrite(u"html"_s, u"history"_s, value) != 0);
    QCOMPARE(dir.read(u"larkpage.ini"_s), before);

    QVERIFY(settings.iniwrite(u"font"_s, u"name"_s, u"ＭＳ ゴシック"_s) != 0);
    QCOMPARE(dir.read(u"larkpage.ini"_s),
        "[font]\r\nname=" + TextCodec::encode(u"ＭＳ ゴシック"_s, TextEncoding::Cp932)
            + "\r\n[html]\r\n" + history);
}

// Reads answer from the file as last parsed only while it is unchanged: any change made to it
// from outside, however small, is seen by the next read.
void tst_ini::changedFileIsReadAgain_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("rewritten in place, same size") << "in place";
    QTest::newRow("replaced by another file") << "replaced";
    QTest::newRow("deleted") << "deleted";
    QTest::newRow("written through this object") << "own write";
}

void tst_ini::changedFileIsReadAgain()
{
    QFETCH(QString, change);
    TestProgramFolder dir;
    dir.write(u"larkpage.ini"_s, "[html]\r\nfile=one.htm\r\ndir=/a\r\n");
    const TextCodec codec = TextCodec::system(); // outlives settings, which keeps a reference
    const ini settings(dir.folder(), codec);
    QCOMPARE(settings.iniread(u"html"_s, u"file"_s), u"one.htm"_s);
    QCOMPARE(settings.iniread(u"HTML"_s, u"Dir"_s), u"/a"_s);

    const QString path = dir.filePath(u"larkpage.ini"_s);
    QString expected = u"two.htm"_s;
    if (change == "in place") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(13));
        QCOMPARE(file.write("two"), 3);
    } else if (change == "replaced") {
        dir.write(u"other.ini"_s, "[html]\r\nfile=two.htm\r\n");
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::rename(dir.filePath(u"other.ini"_s), path));
    } else if (change == "deleted") {
        QVERIFY(QFile::remove(path));
        expected.clear();
    } else {
        QVERIFY(settings.iniwrite(u"html"_s, u"file"_s, u"two.htm"_s) != 0);
    }
    QCOMPARE(settings.iniread(u"html"_s, u"file"_s), expected);
}

void tst_ini::rootFolderGivesOneSeparator()
{
#ifdef Q_OS_WIN
    // A drive's root, as the program run from one has it.
    const ProgramFolder root(u"C:\\"_s);
    const TextCodec codec = TextCodec::system();
    const ini settings(root, codec);

    QCOMPARE(settings.inidir(), u"C:\\"_s);
    QCOMPARE(settings.filePath(), u"C:\\larkpage.ini"_s);
#else
    const ProgramFolder root(u"/"_s);
    const TextCodec codec = TextCodec::system();
    const ini settings(root, codec);

    QCOMPARE(settings.inidir(), u"/"_s);
    QCOMPARE(settings.filePath(), u"/larkpage.ini"_s);
#endif
}

void tst_ini::currentDirectoryDoesNotChangeTheFile()
{
    TestProgramFolder dir;
    const TextCodec codec = TextCodec::system();
    const ini settings(dir.folder(), codec);
    QVERIFY(settings.iniwrite(u"poruka"_s, u"folder"_s, u"/mine"_s) != 0);

    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    QFile decoy(elsewhere.filePath(u"larkpage.ini"_s));
    TestFiles::write(decoy.fileName(), "[poruka]\r\nfolder=/decoy\r\n");

    QString read;
    int written = 0;
    {
        const ScopedCurrentFolder there(elsewhere.path());
        QVERIFY(there.entered());
        read = settings.iniread(u"poruka"_s, u"folder"_s);
        written = settings.iniwrite(u"font"_s, u"name"_s, u"x"_s);
    }

    QCOMPARE(read, u"/mine"_s);
    QVERIFY(written != 0);
    QCOMPARE(settings.iniread(u"font"_s, u"name"_s), u"x"_s);
    QVERIFY(decoy.open(QIODevice::ReadOnly));
    QCOMPARE(decoy.readAll(), QByteArray("[poruka]\r\nfolder=/decoy\r\n"));
}

void tst_ini::failedWriteLeavesFileAsItWas_data()
{
    QTest::addColumn<bool>("folderIsAFile");

    QTest::newRow("program folder is a file") << true;
    QTest::newRow("write cut short by the file size limit") << false;
}

void tst_ini::failedWriteLeavesFileAsItWas()
{
    QFETCH(bool, folderIsAFile);

    TestProgramFolder dir;
    const QByteArray before = "[poruka]\r\nfolder=/old\r\n; keep me\r\n";
    dir.write(u"larkpage.ini"_s, before);
    const TextCodec codec = TextCodec::system();

    if (folderIsAFile) {
        // Tests run as root, for whom a read-only folder is no obstacle.
        const ProgramFolder notAFolder(dir.filePath(u"larkpage.ini"_s));
        const ini settings(notAFolder, codec);
        QCOMPARE(settings.iniwrite(u"poruka"_s, u"folder"_s, u"/new"_s), 0);
    } else {
        const ini settings(dir.folder(), codec);
        int written = -1;
        bool limited = false;
        {
            // Only the write runs under the limit: the test's own output must not.
            FileSizeLimit limit(16);
            limited = limit.active();
            if (limited)
                written = settings.iniwrite(u"poruka"_s, u"folder"_s, QString(200, u'x'));
        }
        if (!limited)
            QSKIP("cannot lower the file size limit");
        QCOMPARE(written, 0);
    }
    QCOMPARE(dir.read(u"larkpage.ini"_s), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { u"larkpage.ini"_s });
}

void tst_ini::groupWriteAsSingleWritesWould_data()
{
    QTest::addColumn<bool>("forcedCp932");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QList<IniEntry>>("entries");
    QTest::addColumn<QByteArray>("after");

    const QList<IniEntry> font
        = { { u"font"_s, u"name"_s, u"ＭＳ 明朝"_s }, { u"font"_s, u"size"_s, u"11.25"_s },
              { u"font"_s, u"bold"_s, u"True"_s }, { u"font"_s, u"italic"_s, u"False"_s } };
    QTest::newRow("new file: the keys in the order given")
        << false << QByteArray() << font
        << u"[font]\r\nname=ＭＳ 明朝\r\nsize=11.25\r\nbold=True\r\nitalic=False\r\n"_s.toUtf8();
    QTest::newRow("keys already there keep their places, new ones follow the section")
        << false << QByteArray("[font]\r\nSize=9\r\n\r\n[poruka]\r\nfolder=/opt\r\n") << font
        << u"[font]\r\nSize=11.25\r\nname=ＭＳ 明朝\r\nbold=True\r\nitalic=False\r\n\r\n"
           u"[poruka]\r\nfolder=/opt\r\n"_s.toUtf8();
    // A later entry sees what an earlier one wrote: the section it made, the key it added.
    QTest::newRow("two sections, a key written twice")
        << false << QByteArray("[html]\r\nfile=/a.htm")
        << QList<IniEntry> { { u"ext"_s, u"htm"_s, u" spaced "_s }, { u"ext"_s, u"*"_s, u"htm,"_s },
               { u"html"_s, u"dir"_s, u"/site"_s }, { u"EXT"_s, u"HTM"_s, u"again"_s } }
        << QByteArray("[html]\r\nfile=/a.htm\r\ndir=/site\r\n[ext]\r\nhtm=again\r\n*=htm,\r\n");
    QTest::newRow("code page 932 file stays in it")
        << true << QByteArray("[poruka]\r\nfolder=" + Cp932Nikki + "\r\n")
        << QList<IniEntry> { { u"html"_s, u"date"_s, u"日記"_s },
               { u"poruka"_s, u"folder"_s, u"/x"_s } }
        << QByteArray("[poruka]\r\nfolder=/x\r\n[html]\r\ndate=" + Cp932Nikki + "\r\n");
}

void tst_ini::groupWriteAsSingleWritesWould()
{
    QFETCH(bool, forcedCp932);
    QFETCH(QByteArray, before);
    QFETCH(QList<IniEntry>, entries);
    QFETCH(QByteArray, after);

    const TextCodec codec = codecFor(forcedCp932);
    TestProgramFolder together;
    TestProgramFolder oneByOne;
    if (!before.isEmpty()) {
        together.write(u"larkpage.ini"_s, before);
        oneByOne.write(u"larkpage.ini"_s, before);
    }
    QVERIFY(ini(together.folder(), codec).iniwrite(entries) != 0);
    for (const IniEntry &entry : entries)
        QVERIFY(ini(oneByOne.folder(), codec).iniwrite(entry.section, entry.key, entry.value) != 0);

    QCOMPARE(together.read(u"larkpage.ini"_s), after);
    QCOMPARE(oneByOne.read(u"larkpage.ini"_s), after);
}

// Cut short part way, the group leaves the file as it was: not its first keys stored alone.
void tst_ini::failedGroupWriteStoresNothing()
{
    TestProgramFolder dir;
    const TextCodec codec = TextCodec::system();
    const ini settings(dir.folder(), codec);
    const QByteArray before = "[ext]\r\n*=gif,\r\n";
    dir.write(u"larkpage.ini"_s, before);

    int written = -1;
    bool limited = false;
    {
        // Room for the first entry's line, not for the rest.
        FileSizeLimit limit(before.size() + 40);
        limited = limit.active();
        if (limited) {
            written = settings.iniwrite({ { u"ext"_s, u"gif"_s, u"を差し替えました。"_s },
                { u"html"_s, u"history"_s, QString(100, u'h') },
                { u"html"_s, u"dir"_s, QString(100, u'd') } });
        }
    }
    if (!limited)
        QSKIP("cannot lower the file size limit");
    QCOMPARE(written, 0);
    QCOMPARE(dir.read(u"larkpage.ini"_s), before);
}

QTEST_GUILESS_MAIN(tst_ini)
#include "tst_ini.moc"
