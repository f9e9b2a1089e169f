#include "MainWindowFixture.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

namespace {

const QString Question = QStringLiteral("これを既定のテンプレートにするか");

} // namespace

class tst_frmmain_templates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void insertJoinsToTheLastLine()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        f.t.programFolder.write(QStringLiteral("temprate/天気.tpr"), "晴れ\r\n気温:\r\n");
        const QString path = f.t.programFolder.filePath(QStringLiteral("temprate/天気.tpr"));
        f.type(QStringLiteral("今日は"));
        f.t.dialogs.nextFile(path);
        f.t.dialogs.nextYesNo(false);
        f.trigger("mnuopentemp");

        QCOMPARE(f.window().entryText(), QStringLiteral("今日は晴れ\r\n気温:\r\n"));
        QCOMPARE(f.t.dialogs.openDialogs.size(), 1);
        QCOMPARE(f.t.dialogs.openDialogs[0].filter, QStringLiteral("テンプレート(*.tpr)|*.tpr"));
        QCOMPARE(f.t.dialogs.openDialogs[0].initDir,
            f.t.programFolder.filePath(QStringLiteral("temprate")));
        QCOMPARE(QDir::toNativeSeparators(QDir::currentPath()),
            f.t.programFolder.filePath(QStringLiteral("temprate")));
        QCOMPARE(f.t.dialogs.questions, QStringList { Question });
        // No: the setting stays unset.
        QCOMPARE(f.t.settings.iniread("temprate", "file"), QString());
    }

    void yesMakesItTheDefault()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        f.t.programFolder.write(QStringLiteral("temprate/a.tpr"), "a\r\n");
        const QString path = f.t.programFolder.filePath(QStringLiteral("temprate/a.tpr"));
        for (int use = 0; use < 2; ++use) {
            f.t.dialogs.nextFile(path);
            f.t.dialogs.nextYesNo(true);
            f.trigger("mnuopentemp");
        }
        // Asked after every insert, also when the file already is the default.
        QCOMPARE(f.t.dialogs.questions, (QStringList { Question, Question }));
        QCOMPARE(f.t.settings.iniread("temprate", "file"), path);
        QCOMPARE(f.window().entryText(), QStringLiteral("a\r\na\r\n"));
    }

    // "既定のテンプレートを解除" follows the settings menu's earlier items, is offered only while
    // a default is set, and clears it: an empty day then stays empty.
    void clearItemClearsTheDefault()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        auto *settings = f.window().findChild<QMenu *>(QStringLiteral("mnusettei"));
        QAction *clear = f.window().findChild<QAction *>(QStringLiteral("mnucleartemp"));
        QVERIFY(clear);
        QCOMPARE(settings->actions().indexOf(clear), 3);
        QCOMPARE(clear->text(), QStringLiteral("既定のテンプレートを解除"));
        QVERIFY(!clear->isEnabled());

        f.t.programFolder.write(QStringLiteral("temprate/a.tpr"), "a\r\n");
        f.t.dialogs.nextFile(f.t.programFolder.filePath(QStringLiteral("temprate/a.tpr")));
        f.t.dialogs.nextYesNo(true);
        f.trigger("mnuopentemp");
        QVERIFY(clear->isEnabled());

        clear->trigger();
        QCOMPARE(f.t.settings.iniread("temprate", "file"), QString());
        QVERIFY(!clear->isEnabled());
        f.window().moveTo(QDate(2002, 11, 6));
        QCOMPARE(f.window().entryText(), QString());

        // A default set outside the program (the settings file edited) is offered when the
        // menu opens.
        QVERIFY(f.t.settings.iniwrite("temprate", "file", "x.tpr"));
        Q_EMIT settings->aboutToShow();
        QVERIFY(clear->isEnabled());
    }

    void insertedLinesAreUnchanged_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("commas, quotes, leading spaces")
            << QByteArray("項目,値\r\n\"引用\" と \"\"\r\n    字下げ\r\n")
            << QStringLiteral("項目,値\r\n\"引用\" と \"\"\r\n    字下げ\r\n");
        QTest::newRow("empty file") << QByteArray() << QString();
        QTest::newRow("file of empty lines")
            << QByteArray("\r\n\r\n") << QStringLiteral("\r\n\r\n");
        QTest::newRow("code page 932 from Windows")
            << QByteArray("\x93\xfa\x8b\x4c\r\n") << QStringLiteral("日記\r\n");
    }
    void insertedLinesAreUnchanged()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, inserted);
        MainWindowFixture f;
        QVERIFY(f.start());
        f.t.programFolder.write(QStringLiteral("temprate/t.tpr"), file);
        f.t.dialogs.nextFile(f.t.programFolder.filePath(QStringLiteral("temprate/t.tpr")));
        f.t.dialogs.nextYesNo(false);
        f.trigger("mnuopentemp");
        QCOMPARE(f.window().entryText(), inserted);
    }

    void saveThenInsertGivesTheTextAndOneBreak()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        f.type(QStringLiteral("定型文\n  二行目, \"x\""));
        const QString path = f.t.programFolder.filePath(QStringLiteral("temprate/mine.tpr"));
        f.t.dialogs.nextFile(path);
        f.trigger("mnusavetemp");
        QCOMPARE(f.t.dialogs.saveDialogs.size(), 1);
        QCOMPARE(f.t.dialogs.saveDialogs[0].filter, QStringLiteral("テンプレート(*.tpr)|*.tpr"));
        QCOMPARE(f.t.dialogs.saveDialogs[0].initDir,
            f.t.programFolder.filePath(QStringLiteral("temprate")));
        const QString text = QStringLiteral("定型文\r\n  二行目, \"x\"");
        QCOMPARE(f.t.programFolder.read(QStringLiteral("temprate/mine.tpr")),
            (text + QStringLiteral("\r\n")).toUtf8());

        f.click(f.cell(11)); // an empty day
        f.t.dialogs.nextFile(path);
        f.t.dialogs.nextYesNo(false);
        f.trigger("mnuopentemp");
        QCOMPARE(f.window().entryText(), text + QStringLiteral("\r\n"));
    }

    void saveOverwritesAnExistingTemplate()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        f.t.programFolder.write(QStringLiteral("temprate/old.tpr"), "old old old\r\n");
        f.type(QStringLiteral("new"));
        f.t.dialogs.nextFile(f.t.programFolder.filePath(QStringLiteral("temprate/old.tpr")));
        f.trigger("mnusavetemp");
        QCOMPARE(f.t.programFolder.read(QStringLiteral("temprate/old.tpr")), QByteArray("new\r\n"));
    }

    // A template is never saved over the diary's own files: the message names the file, which
    // stays as it was. A template elsewhere, the default one included, may be saved over.
    void saveOverTheDiarysOwnFilesIsRefused_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("refused");
        QTest::newRow("a month file") << "nikki/200211.mdb" << true;
        QTest::newRow("the settings") << "larkpage.ini" << true;
        QTest::newRow("the page template") << "html.txt" << true;
        QTest::newRow("an automatic backup")
            << "backup/larkpage-backup-20021104-090000.zip" << true;
        QTest::newRow("a manual backup in the remembered backup folder")
            << "elsewhere/larkpage-backup-20021104-090000.zip" << true;
        QTest::newRow("another zip in the remembered backup folder")
            << "elsewhere/other.zip" << false;
        QTest::newRow("through .. into the month folder") << "temprate/../nikki/200211.mdb" << true;
        QTest::newRow("a template") << "temprate/old.tpr" << false;
        QTest::newRow("the default template elsewhere") << "elsewhere/default.tpr" << false;
    }

    void saveOverTheDiarysOwnFilesIsRefused()
    {
        QFETCH(QString, target);
        QFETCH(bool, refused);
        MainWindowFixture f;
        f.storeRow(QDate(2002, 11, 1), QStringLiteral("十一月一日"));
        f.t.programFolder.write(QStringLiteral("larkpage.ini"),
            "[temprate]\r\nfile=" + f.t.programFolder.filePath("elsewhere/default.tpr").toUtf8()
                + "\r\n[backup]\r\nfolder=" + f.t.programFolder.filePath("elsewhere").toUtf8()
                + "\r\n");
        for (const QString &file : { QStringLiteral("html.txt"),
                 QStringLiteral("backup/larkpage-backup-20021104-090000.zip"),
                 QStringLiteral("temprate/old.tpr"), QStringLiteral("elsewhere/default.tpr"),
                 QStringLiteral("elsewhere/larkpage-backup-20021104-090000.zip"),
                 QStringLiteral("elsewhere/other.zip") })
            f.t.programFolder.write(file, "old\r\n");
        QVERIFY(f.start());
        const QString path = f.t.programFolder.filePath(target);
        const QByteArray before = TestFiles::read(path);
        f.text()->clear(); // today is empty: the default template was put in
        f.type(QStringLiteral("テンプレートの文"));
        f.t.dialogs.nextFile(path);
        f.trigger("mnusavetemp");
        if (refused) {
            QCOMPARE(f.t.dialogs.messages.size(), 1);
            QCOMPARE(f.t.dialogs.messages[0],
                QStringLiteral("このファイルには保存できません。日記が使っているファイルです。\n")
                    + QDir::toNativeSeparators(path));
            QCOMPARE(TestFiles::read(path), before);
        } else {
            QVERIFY(f.t.dialogs.messages.isEmpty());
            QCOMPARE(TestFiles::read(path), QStringLiteral("テンプレートの文\r\n").toUtf8());
        }
        QCOMPARE(f.storedRow(QDate(2002, 11, 1)), std::optional<QString>("十一月一日"));
    }

    void cancelChangesNothing()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        f.type(QStringLiteral("そのまま"));
        f.t.dialogs.nextFile(std::nullopt);
        f.trigger("mnuopentemp");
        f.t.dialogs.nextFile(std::nullopt);
        f.trigger("mnusavetemp");
        QCOMPARE(f.window().entryText(), QStringLiteral("そのまま"));
        QVERIFY(f.t.dialogs.questions.isEmpty());
        QVERIFY(!f.t.programFolder.exists(QStringLiteral("larkpage.ini")));
        QVERIFY(QDir(f.t.programFolder.filePath(QStringLiteral("temprate"))).isEmpty());
    }

    void unreadableTemplateEndsTheCommandSilently()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        f.type(QStringLiteral("x"));
        // No answer is queued for the question: asking it would fail the test.
        f.t.dialogs.nextFile(f.t.programFolder.filePath(QStringLiteral("temprate/missing.tpr")));
        f.trigger("mnuopentemp");
        QCOMPARE(f.window().entryText(), QStringLiteral("x"));
        QVERIFY(f.t.dialogs.questions.isEmpty());
        QVERIFY(f.t.dialogs.messages.isEmpty());
        QCOMPARE(f.t.system.endCalls, 0);
    }

    void templateFolderThatCannotBeMadeEndsSilently()
    {
        MainWindowFixture f;
        f.t.programFolder.write(QStringLiteral("temprate"), "a file, not a folder");
        QVERIFY(f.start());
        f.trigger("mnuopentemp");
        f.trigger("mnusavetemp");
        QVERIFY(f.t.dialogs.openDialogs.isEmpty());
        QVERIFY(f.t.dialogs.saveDialogs.isEmpty());
        QVERIFY(f.t.dialogs.messages.isEmpty());
    }

    void defaultTemplateOnEmptyDaysOnly()
    {
        MainWindowFixture f;
        f.t.programFolder.write(QStringLiteral("temprate/std.tpr"), "天気:\r\n");
        QVERIFY(f.t.settings.iniwrite(
                    "temprate", "file", f.t.programFolder.filePath("temprate/std.tpr"))
            != 0);
        f.storeRow(QDate(2002, 11, 7), QStringLiteral("書いてある日"));
        QVERIFY(f.start());
        QCOMPARE(f.window().entryText(), QString()); // not at start-up

        f.click(f.cell(11)); // 6 November, no entry
        QCOMPARE(f.window().entryText(), QStringLiteral("天気:\r\n"));
        f.click(f.cell(12)); // 7 November, has text
        QCOMPARE(f.window().entryText(), QStringLiteral("書いてある日"));
        // The day that got the template was stored with it and gets it once only.
        QCOMPARE(
            f.storedRow(QDate(2002, 11, 6)), std::optional<QString>(QStringLiteral("天気:\r\n")));
        f.click(f.cell(11));
        QCOMPARE(f.window().entryText(), QStringLiteral("天気:\r\n"));
        f.click(f.navigation("lbladdmonth"));
        QCOMPARE(f.window().entryText(), QStringLiteral("天気:\r\n"));
    }
};

QTEST_MAIN(tst_frmmain_templates)
#include "tst_frmmain_templates.moc"
