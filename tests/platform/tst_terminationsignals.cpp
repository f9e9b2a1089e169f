// The termination signals turned into a Qt signal handled in the event loop.
#include "platform/TerminationSignals.h"
#include "support/EndRequests.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>

namespace {

#ifndef Q_OS_WIN
bool hasDefaultAction(int number)
{
    struct sigaction action { };
    ::sigaction(number, nullptr, &action);
    return action.sa_handler == SIG_DFL;
}
#endif

} // namespace

class tst_terminationsignals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signalArrivesInTheEventLoop_data()
    {
        QTest::addColumn<QString>("name");
        for (const EndRequests::Way &way : EndRequests::signalWays())
            QTest::newRow(qPrintable(way.name)) << way.name;
    }
    void signalArrivesInTheEventLoop()
    {
        QFETCH(QString, name);
        const EndRequests::Way way = EndRequests::named(name);
        if (const QString why = EndRequests::unavailable(way); !why.isEmpty())
            QSKIP(qPrintable(why));
        const int number = way.number;
        {
            TerminationSignals handler;
            QVERIFY(handler.active());
            QSignalSpy requested(&handler, &TerminationSignals::endRequested);
            // Raised here, the process goes on; the request waits for the event loop.
            QVERIFY(EndRequests::toThisProcess(way));
            QCOMPARE(requested.size(), 0);
            QVERIFY(requested.wait(5000));
            QCOMPARE(requested.size(), 1);
            QCOMPARE(requested.at(0).at(0).toInt(), number);
            // One object at a time: a second one takes nothing over.
            TerminationSignals second;
            QVERIFY(!second.active());
        }
#ifndef Q_OS_WIN
        // Gone, it gives the signal back its default action.
        QVERIFY(hasDefaultAction(number));
#endif
        // and leaves the requests to the next one.
        TerminationSignals next;
        QVERIFY(next.active());
    }
};

QTEST_GUILESS_MAIN(tst_terminationsignals)
#include "tst_terminationsignals.moc"
