#include "backup/OrderedWork.h"

#include <QRandomGenerator>
#include <QTest>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

// Counts the items made and not yet taken, the one in the making included, and the most seen.
struct InHand {
    std::atomic<int> now = 0;
    std::atomic<int> most = 0;

    void oneMore()
    {
        const int count = ++now;
        int seen = most;
        while (count > seen && !most.compare_exchange_weak(seen, count)) { }
    }
};

} // namespace

class tst_OrderedWork : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Items made out of order on the threads come out in order, never more in hand than allowed
    // ahead of the one being taken, and on threads other than
    // the caller's whenever there are any.
    void itemsComeInOrder_data()
    {
        QTest::addColumn<int>("threads");
        QTest::addColumn<int>("ahead");
        QTest::newRow("one thread") << 1 << 1;
        QTest::newRow("four threads, eight ahead") << 4 << 8;
        QTest::newRow("more threads than allowed ahead") << 6 << 2;
        QTest::newRow("no thread: made when taken") << 0 << 3;
    }
    void itemsComeInOrder()
    {
        QFETCH(int, threads);
        QFETCH(int, ahead);
        constexpr int Count = 60;
        InHand inHand;
        std::atomic<int> onCaller = 0;
        const std::thread::id caller = std::this_thread::get_id();
        OrderedWork<std::string> work(Count, threads, size_t(ahead), [&](size_t i) {
            inHand.oneMore();
            if (std::this_thread::get_id() == caller)
                ++onCaller;
            // Later items are often done first.
            std::this_thread::sleep_for(
                std::chrono::microseconds(QRandomGenerator::global()->bounded(300)));
            return std::to_string(i);
        });
        for (int i = 0; i < Count; ++i) {
            QCOMPARE(work.take(), std::to_string(i));
            --inHand.now;
            // A caller slower than the threads: they would run ahead unbounded.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        QVERIFY2(inHand.most <= ahead + 1, qPrintable(QString::number(inHand.most)));
        QVERIFY(inHand.most >= 1);
        QCOMPARE(onCaller.load(), threads == 0 ? Count : 0);
    }

    // A failure is thrown where its item is taken, after the items before it; leaving early
    // waits for the items in the making and starts no others.
    void failureComesAtItsItem()
    {
        std::atomic<int> made = 0;
        {
            OrderedWork<int> work(1000, 3, 4, [&](size_t i) {
                ++made;
                if (i == 5)
                    throw std::runtime_error("month 5");
                return int(i) * 10;
            });
            for (int i = 0; i < 5; ++i)
                QCOMPARE(work.take(), i * 10);
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, work.take());
        }
        const int atEnd = made;
        QVERIFY2(atEnd <= 6 + 4, qPrintable(QString::number(atEnd)));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        QCOMPARE(made.load(), atEnd);
    }
};

QTEST_GUILESS_MAIN(tst_OrderedWork)
#include "tst_orderedwork.moc"
