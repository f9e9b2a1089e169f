// The termination signals turned into a Qt signal handled in the event loop.
#include "platform/TerminationSignals.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>

namespace {

bool hasDefaultAction(int number)
{
    struct sigaction action { };
    ::sigaction(number, nullptr, &action);
    return action.sa_handler == SIG_DFL;
}

} // namespace

class tst_terminationsignals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signalArrivesInTheEventLoop_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void signalArrivesInTheEventLoop()
    {
        QFETCH(int, number);
        {
            TerminationSignals handler;
            QVERIFY(handler.active());
            QSignalSpy requested(&handler, &TerminationSignals::endRequested);
            // Raised here, the process goes on; the request waits for the event loop.
            QCOMPARE(::raise(number), 0);
            QCOMPARE(requested.size(), 0);
            QVERIFY(requested.wait(5000));
            QCOMPARE(requested.size(), 1);
            QCOMPARE(requested.at(0).at(0).toInt(), number);
            // One object at a time: a second one takes nothing over.
            TerminationSignals second;
            QVERIFY(!second.active());
        }
        // Gone, it gives the signal back its default action.
        QVERIFY(hasDefaultAction(number));
    }
};

QTEST_GUILESS_MAIN(tst_terminationsignals)
#include "tst_terminationsignals.moc"
