#include "MainWindowFixture.h"

#include "support/ScopedCurrentFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace {

QString canonical(const QString &folder)
{
    return QFileInfo(folder).canonicalFilePath();
}

} // namespace

// The current directory after each step the user can see it from, with the sibling program's
// folder apart from the program's: the sibling's after start-up and after a grid fill, the
// program's after a month file was compacted (every save into a month file that is there).
class tst_frmmain_currentfolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void afterEachStep_data()
    {
        QTest::addColumn<bool>("monthThere"); // November 2002 has a file before the start
        QTest::addColumn<QString>("step"); // "" none, else the label clicked after the start
        QTest::addColumn<QString>("expected"); // "sibling" or "program"

        // The new month file is made, not compacted: the fill's folder stays.
        QTest::newRow("start-up, new month") << false << ""
                                             << "sibling";
        // Its check compacts it once the window is painted.
        QTest::newRow("start-up, month there") << true << ""
                                               << "program";
        // 12 November: the left day is saved into its file, the grid stays.
        QTest::newRow("a day of the same month") << false << "lbldate17"
                                                 << "program";
        // 1 December, in the second month shown: no fill either.
        QTest::newRow("a day of the second month") << false << "lbldate38"
                                                   << "program";
        // The save comes before the fill is done with: the fill's folder wins.
        QTest::newRow("next month") << false << "lbladdmonth"
                                    << "sibling";
        QTest::newRow("previous year") << true << "lvlsuby"
                                       << "sibling";
        QTest::newRow("today again") << true << "lbltoday"
                                     << "sibling";
    }
    void afterEachStep()
    {
        QFETCH(bool, monthThere);
        QFETCH(QString, step);
        QFETCH(QString, expected);

        MainWindowFixture f;
        const QString sibling = f.t.programFolder.filePath(QStringLiteral("poruka"));
        QVERIFY(QDir().mkpath(sibling));
        f.t.selection.homefolder = sibling;
        if (monthThere)
            f.storeRow(QDate(2002, 11, 4), QStringLiteral("前の日"));
        // Somewhere that is neither folder, so a step that sets none is seen.
        const QString elsewhere = f.t.programFolder.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere));
        const ScopedCurrentFolder here(elsewhere);
        QVERIFY(here.entered());

        QVERIFY(f.start());
        const QString program = canonical(f.t.programFolder.path());
        // A month file that is there is checked once the window is painted, before the step.
        if (monthThere)
            QTRY_COMPARE(canonical(QDir::currentPath()), program);
        if (!step.isEmpty()) {
            f.type(QStringLiteral("書いた"));
            f.clickControl(step);
        }

        const QString folder = expected == QStringLiteral("sibling") ? canonical(sibling) : program;
        QCoreApplication::processEvents();
        QCOMPARE(canonical(QDir::currentPath()), folder);
        QCOMPARE(f.t.dialogs.messages, QStringList());
    }
};

QTEST_MAIN(tst_frmmain_currentfolder)
#include "tst_frmmain_currentfolder.moc"
