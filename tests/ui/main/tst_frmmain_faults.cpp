#include "MainWindowFixture.h"

#include "app/ErrorBoundary.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTest>

namespace {

const QByteArray NotADatabase("this is not a database file, whatever its name says\r\n");

} // namespace

class tst_frmmain_faults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void failedSaveGoesToARecoveryFile_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("next month") << "lbladdmonth";
        QTest::newRow("day cell") << "lbldate12";
        QTest::newRow("close") << "close";
        QTest::newRow("diary page item") << "mnuhtml";
    }
    void failedSaveGoesToARecoveryFile()
    {
        QFETCH(QString, trigger);
        MainWindowFixture f;
        QVERIFY(f.start());
        f.type(QStringLiteral("失いたくない文\n二行目"));
        f.t.programFolder.write(QStringLiteral("nikki/200211.mdb"), NotADatabase);

        if (trigger == "close")
            QVERIFY(f.window().close()); // closing is never refused
        else if (trigger.startsWith("mnu"))
            f.trigger(trigger);
        else
            f.click(f.window().findChild<QWidget *>(trigger));

        const QString name = QStringLiteral("recovery-20021105-090307.txt");
        QCOMPARE(f.t.programFolder.read(name), QStringLiteral("失いたくない文\r\n二行目").toUtf8());
        QCOMPARE(f.t.dialogs.messages.size(), 1);
        QVERIFY2(f.t.dialogs.messages[0].contains(f.t.programFolder.filePath(name)),
            qPrintable(f.t.dialogs.messages[0]));
        QCOMPARE(f.t.system.endCalls, 1);
        // The month file is left as it was, and the action went no further.
        QCOMPARE(f.t.programFolder.read(QStringLiteral("nikki/200211.mdb")), NotADatabase);
        QCOMPARE(f.label("lbldat")->text(), QStringLiteral("2002/11/05"));
        for (const QWidget *window : QApplication::topLevelWidgets())
            QVERIFY(window->objectName() != QStringLiteral("frmhtml"));
    }

    void failureKeepsItsNumber()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        f.type(QStringLiteral("x"));
        f.t.programFolder.write(QStringLiteral("nikki/200211.mdb"), NotADatabase);
        LarkError original(0, QString());
        try {
            f.t.entries.save(QDate(2002, 11, 5), QStringLiteral("x"));
            QFAIL("the save did not fail");
        } catch (const LarkError &error) {
            original = error;
        }
        try {
            f.window().datawrite();
            QFAIL("datawrite did not fail");
        } catch (const LarkError &error) {
            QCOMPARE(error.number(), original.number());
            QVERIFY(error.description().startsWith(original.description()));
            QVERIFY(error.description().contains(QStringLiteral("recovery-")));
        }
    }

    void unreadableDefaultTemplateLeavesTheDayEmpty_data()
    {
        QTest::addColumn<QString>("templatePath");
        QTest::newRow("missing file") << "temprate/gone.tpr";
        QTest::newRow("a folder") << "temprate";
    }
    void unreadableDefaultTemplateLeavesTheDayEmpty()
    {
        QFETCH(QString, templatePath);
        MainWindowFixture f;
        QDir().mkpath(f.t.programFolder.filePath(QStringLiteral("temprate")));
        f.t.settings.iniwrite("temprate", "file", f.t.programFolder.filePath(templatePath));
        QVERIFY(f.start());
        f.type(QStringLiteral("今日"));
        f.click(f.navigation("lbladdmonth"));
        // The move has completed: saved, selected, loaded; nothing is shown.
        QCOMPARE(f.storedRow(QDate(2002, 11, 5)), std::optional<QString>(QStringLiteral("今日")));
        QCOMPARE(f.label("lbldat")->text(), QStringLiteral("2002/12/01"));
        QCOMPARE(f.window().entryText(), QString());
        QVERIFY(f.t.dialogs.messages.isEmpty());
        QCOMPARE(f.t.system.endCalls, 0);
    }

    void gridFillNamesAMissingFolder()
    {
        MainWindowFixture f;
        f.t.selection.homefolder = f.t.programFolder.filePath(QStringLiteral("no-poruka-here"));
        QVERIFY(!f.start());
        QCOMPARE(f.t.dialogs.messages.size(), 1);
        QVERIFY(f.t.dialogs.messages[0].contains(f.t.selection.homefolder));
        QCOMPARE(f.t.system.endCalls, 1);
    }
};

QTEST_MAIN(tst_frmmain_faults)
#include "tst_frmmain_faults.moc"
