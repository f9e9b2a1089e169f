// The end the system asks for (a termination signal, the session manager before a logout; on
// Windows a session's end, taskkill's close, the console's events) runs the main window's
// closing steps.
#include "../ui/main/MainWindowFixture.h"
#include "program/SessionEnd.h"
#include "support/EndRequests.h"
#include "support/FileSizeLimit.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSessionManager>
#include <QTest>
#include <QWidget>
#include <QWindow>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

const QDate Today(2002, 11, 5);
const QString SessionManager = QStringLiteral("session manager");

// Asks for the end as the system does: the session manager's request to save, or one of the
// system's requests. *refused: the program told the system that it does not end (only a
// session's end on Windows is answered).
bool askToEnd(const QString &how, bool *refused)
{
    *refused = false;
    if (how == SessionManager) {
        auto *manager = qGuiApp->findChild<QSessionManager *>();
        if (!manager)
            return false;
        Q_EMIT qGuiApp->commitDataRequest(*manager);
        return true;
    }
    return EndRequests::toThisProcess(EndRequests::named(how), refused);
}

// Whether the program gives the system an answer to how.
bool isAnswered(const QString &how)
{
    return how != SessionManager && EndRequests::named(how).route == EndRequests::Route::SessionEnd;
}

void addWays()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("session manager") << SessionManager;
    for (const EndRequests::Way &way : EndRequests::ways())
        QTest::newRow(qPrintable(way.name)) << way.name;
}

// Empty when this system can send how; otherwise why it cannot.
QString unavailable(const QString &how)
{
    return how == SessionManager ? QString() : EndRequests::unavailable(EndRequests::named(how));
}

// A window whose close is refused, as the main window's is when its text can go nowhere.
class KeptWindow : public QWidget {
public:
    int closeAttempts = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closeAttempts;
        event->ignore();
    }
};

#ifdef Q_OS_WIN
// A window that, while its close runs, gets a key press as a user's answer to a message would
// be typed, and waits for it as the message would.
class AskingWindow : public QWidget {
public:
    bool keyArrived = false;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        const auto window = HWND(winId());
        ::PostMessageW(window, WM_KEYDOWN, VK_SPACE, 0x00390001);
        ::PostMessageW(window, WM_KEYUP, VK_SPACE, LPARAM(0xC0390001));
        static_cast<void>(QTest::qWaitFor([this] { return keyArrived; }, 5000));
        event->accept();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Space)
            keyArrived = true;
    }
};
#endif

} // namespace

class tst_sessionend : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
#ifdef Q_OS_WIN
        // This process outlives a session's end, which a program does not: a window of its own
        // that stays gets the session's last message (WM_ENDSESSION), which ends the session
        // for Qt too once the main window that answered has gone.
        stays_.create();
#endif
    }

    void entryIsSavedAndTheWindowCloses_data()
    {
        addWays();
    }
    void entryIsSavedAndTheWindowCloses()
    {
        QFETCH(QString, how);
        if (const QString why = unavailable(how); !why.isEmpty())
            QSKIP(qPrintable(why));
        MainWindowFixture f;
        QVERIFY(f.start());
        const SessionEnd end(&f.window());
        f.type(QStringLiteral("ログアウト前の日記"));
        bool refused = true;
        QVERIFY(askToEnd(how, &refused));
        QVERIFY(!refused);
        QTRY_VERIFY(!f.window().isVisible());
        QCOMPARE(f.storedRow(Today), std::optional<QString>(QStringLiteral("ログアウト前の日記")));
        QVERIFY(f.t.dialogs.messages.isEmpty());
    }

    // A text that can be put nowhere keeps the window open with it, as a close by the user does.
    void textThatCanGoNowhereKeepsTheWindow_data()
    {
        addWays();
    }
    void textThatCanGoNowhereKeepsTheWindow()
    {
        QFETCH(QString, how);
        if (const QString why = unavailable(how); !why.isEmpty())
            QSKIP(qPrintable(why));
        MainWindowFixture f;
        QVERIFY(f.start());
        const SessionEnd end(&f.window());
        const QString text = QStringLiteral("どこにも書けない長い日記。").repeated(300);
        f.type(text);
        {
            FileSizeLimit limit(4096);
            QVERIFY(limit.active());
            bool refused = false;
            QVERIFY(askToEnd(how, &refused));
            QTRY_COMPARE(f.t.dialogs.messages.size(), 1);
            // The system is told that the program stays.
            QCOMPARE(refused, isAnswered(how));
        }
        QVERIFY(f.window().isVisible());
        QCOMPARE(f.window().entryText(), text);
        QCOMPARE(f.t.system.endCalls, 0);
    }

    // Whatever asks, a window that refuses its close stays, and a session's end is told so.
    void refusedCloseKeepsTheWindow_data()
    {
        addWays();
    }
    void refusedCloseKeepsTheWindow()
    {
        QFETCH(QString, how);
        if (const QString why = unavailable(how); !why.isEmpty())
            QSKIP(qPrintable(why));
        KeptWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const SessionEnd end(&window);
        bool refused = false;
        QVERIFY(askToEnd(how, &refused));
        QTRY_COMPARE(window.closeAttempts, 1);
        QCOMPARE(refused, isAnswered(how));
        QVERIFY(window.isVisible());
        // Asked again, it is asked again: the refusal ended the first request.
        QVERIFY(askToEnd(how, &refused));
        QTRY_COMPARE(window.closeAttempts, 2);
        QVERIFY(window.isVisible());
    }

    // What the closing steps ask while a session ends (a failed save's message) is answered:
    // the user's input reaches the windows meanwhile.
    void userCanAnswerWhileTheSessionEnds()
    {
#ifdef Q_OS_WIN
        AskingWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const SessionEnd end(&window);
        bool refused = true;
        QVERIFY(EndRequests::toThisProcess(EndRequests::logout(), &refused));
        QVERIFY(window.keyArrived);
        QVERIFY(!refused);
#else
        QSKIP("only Windows keeps the user's input from the windows while a session ends");
#endif
    }

private:
#ifdef Q_OS_WIN
    QWindow stays_;
#endif
};

QTEST_MAIN(tst_sessionend)
#include "tst_sessionend.moc"
