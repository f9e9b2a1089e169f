/*
 * Writes one value through ini for each setting key and compares the whole of larkpage.ini with
 * the expected bytes. The data function supplies a key and the file text it should produce. The
 * test function then runs once per row in a new program folder: single write, read back, batch
 * write over the same key.
 */
#include "app/SettingsKeys.h"
#include "app/ini.h"

#include "support/TestFiles.h"
#include "support/TestProgramFolder.h"

#include <QTest>

// QTest stores table cells by meta-type, so addColumn and QFETCH need this to carry a Key.
Q_DECLARE_METATYPE(SettingsKeys::Key)

// Each named setting lands in larkpage.ini under the section and key the file has always used,
// so a file written by an earlier version reads the same.
class tst_settingskeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keyLandsInItsPlace_data()
    {
        QTest::addColumn<SettingsKeys::Key>("key");
        QTest::addColumn<QByteArray>("lines"); // what the file holds after the write
        using namespace SettingsKeys;
        // The text is the complete file, so a row also fails on an extra section or a bare line
        // feed.
        const auto row = [](const char *name, Key key, const char *lines) {
            QTest::newRow(name) << key << QByteArray(lines);
        };
        row("sibling program's folder", PorukaFolder, "[poruka]\r\nfolder=v\r\n");
        row("font name", FontName, "[font]\r\nname=v\r\n");
        row("font size", FontSize, "[font]\r\nsize=v\r\n");
        row("font bold", FontBold, "[font]\r\nbold=v\r\n");
        row("font italic", FontItalic, "[font]\r\nitalic=v\r\n");
        // The section is spelled this way in the file itself; correcting it would lose the setting
        // in existing files.
        row("default template", TemprateFile, "[temprate]\r\nfile=v\r\n");
        row("diary page", HtmlFile, "[html]\r\nfile=v\r\n");
        row("history page", HtmlHistory, "[html]\r\nhistory=v\r\n");
        row("history folder", HtmlDir, "[html]\r\ndir=v\r\n");
        row("history date", HtmlDate, "[html]\r\ndate=v\r\n");
        row("history exclusions", HtmlExt, "[html]\r\next=v\r\n");
        row("extension list", ExtList, "[ext]\r\n*=v\r\n");
        row("backup folder", BackupFolder, "[backup]\r\nfolder=v\r\n");
        row("automatic backups encrypted", AutoBackupEncrypted, "[autobackup]\r\nencrypted=v\r\n");
        row("kana alike", SearchKana, "[search]\r\nkana=v\r\n");
        row("marks shown", MarksShow, "[marks]\r\nshow=v\r\n");
        // Windows and Ext name only a section, so these rows supply the key themselves.
        row("a window's place", (Key { Windows, QLatin1String("frmmain") }),
            "[windows]\r\nfrmmain=v\r\n");
        row("an extension's sentence", (Key { Ext, QLatin1String(".htm") }), "[ext]\r\n.htm=v\r\n");
    }
    void keyLandsInItsPlace()
    {
        QFETCH(SettingsKeys::Key, key);
        QFETCH(QByteArray, lines);
        TestProgramFolder folder;
        const TextCodec codec = TextCodec::system();
        const ini settings(folder.folder(), codec);
        QVERIFY(settings.iniwrite(key, QStringLiteral("v")) != 0);
        QCOMPARE(folder.read(QStringLiteral("larkpage.ini")), lines);
        QCOMPARE(settings.iniread(key), QStringLiteral("v"));
        // The batch write names the same place.
        QVERIFY(settings.iniwrite({ iniEntry(key, QStringLiteral("w")) }) != 0);
        // Matching "=v" changes the value alone: "name=v" must become "name=w", with no second
        // line added.
        QCOMPARE(
            folder.read(QStringLiteral("larkpage.ini")), QByteArray(lines).replace("=v", "=w"));
    }
};

QTEST_GUILESS_MAIN(tst_settingskeys)
#include "tst_settingskeys.moc"
