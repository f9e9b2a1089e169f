// The end the system asks for (a termination signal, the session manager before a logout) runs
// the main window's closing steps.
#include "../ui/main/MainWindowFixture.h"
#include "program/SessionEnd.h"
#include "support/EndRequests.h"
#include "support/FileSizeLimit.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QSessionManager>
#include <QTest>

namespace {

const QDate Today(2002, 11, 5);

// Asks for the end as the system does: the session manager's request to save, or a signal.
bool askToEnd(const QString &how)
{
    if (how == "session manager") {
        auto *manager = qGuiApp->findChild<QSessionManager *>();
        if (!manager)
            return false;
        Q_EMIT qGuiApp->commitDataRequest(*manager);
        return true;
    }
    for (const EndRequests::Way &way : EndRequests::ways()) {
        if (way.name == how)
            return EndRequests::toThisProcess(way.request);
    }
    return false;
}

void addWays()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("session manager") << "session manager";
    for (const EndRequests::Way &way : EndRequests::ways())
        QTest::newRow(qPrintable(way.name)) << way.name;
}

} // namespace

class tst_sessionend : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void entryIsSavedAndTheWindowCloses_data() { addWays(); }
    void entryIsSavedAndTheWindowCloses()
    {
        QFETCH(QString, how);
        MainWindowFixture f;
        QVERIFY(f.start());
        const SessionEnd end(&f.window());
        f.type(QStringLiteral("ログアウト前の日記"));
        QVERIFY(askToEnd(how));
        QTRY_VERIFY(!f.window().isVisible());
        QCOMPARE(f.storedRow(Today), std::optional<QString>(QStringLiteral("ログアウト前の日記")));
        QVERIFY(f.t.dialogs.messages.isEmpty());
    }

    // A text that can be put nowhere keeps the window open with it, as a close by the user does.
    void textThatCanGoNowhereKeepsTheWindow_data() { addWays(); }
    void textThatCanGoNowhereKeepsTheWindow()
    {
        QFETCH(QString, how);
        MainWindowFixture f;
        QVERIFY(f.start());
        const SessionEnd end(&f.window());
        const QString text = QStringLiteral("どこにも書けない長い日記。").repeated(300);
        f.type(text);
        {
            FileSizeLimit limit(4096);
            QVERIFY(limit.active());
            QVERIFY(askToEnd(how));
            QTRY_COMPARE(f.t.dialogs.messages.size(), 1);
        }
        QVERIFY(f.window().isVisible());
        QCOMPARE(f.window().entryText(), text);
        QCOMPARE(f.t.system.endCalls, 0);
    }
};

QTEST_MAIN(tst_sessionend)
#include "tst_sessionend.moc"
