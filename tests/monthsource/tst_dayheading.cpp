#include "monthsource/DayHeading.h"

#include <QTest>
#include <QThread>

#include <memory>

using namespace Qt::Literals::StringLiterals;

class tst_dayheading : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void heading_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("heading");
        QTest::newRow("plain day") << QDate(2026, 12, 20) << u"2026年12月20日(日) 令和8年"_s;
        QTest::newRow("holiday") << QDate(2026, 1, 1) << u"2026年1月1日(木) 令和8年 元日"_s;
        QTest::newRow("last day of Showa") << QDate(1989, 1, 7) << u"1989年1月7日(土) 昭和64年"_s;
        QTest::newRow("first day of Heisei") << QDate(1989, 1, 8) << u"1989年1月8日(日) 平成元年"_s;
        QTest::newRow("last day of Heisei")
            << QDate(2019, 4, 30) << u"2019年4月30日(火) 平成31年 国民の休日"_s;
        QTest::newRow("first day of Reiwa")
            << QDate(2019, 5, 1) << u"2019年5月1日(水) 令和元年 天皇の即位の日"_s;
        QTest::newRow("second year") << QDate(2020, 1, 1) << u"2020年1月1日(水) 令和2年 元日"_s;
        QTest::newRow("Taisho begins mid-year")
            << QDate(1912, 7, 30) << u"1912年7月30日(火) 大正元年"_s;
        QTest::newRow("Meiji's last day") << QDate(1912, 7, 29) << u"1912年7月29日(月) 明治45年"_s;
        QTest::newRow("first day of the solar calendar")
            << QDate(1873, 1, 1) << u"1873年1月1日(水) 明治6年"_s;
        QTest::newRow("before the solar calendar: no era year")
            << QDate(1872, 12, 31) << u"1872年12月31日(火)"_s;
        QTest::newRow("invalid date") << QDate() << QString();
    }
    void heading()
    {
        QFETCH(QDate, date);
        QFETCH(QString, heading);
        QCOMPARE(dayHeading(date), heading);
    }

    // The PDF is laid out on a worker thread: the era calendar is made there too.
    void eraYearOnAnotherThread()
    {
        QString year;
        std::unique_ptr<QThread> worker(
            QThread::create([&year] { year = eraYear(QDate(2019, 5, 1)); }));
        worker->start();
        QVERIFY(worker->wait(10000));
        QCOMPARE(year, u"令和元年"_s);
    }

    // A day that is several holidays at once names each, as the month's tooltip does.
    void notesFollowTheHoliday()
    {
        QCOMPARE(calendarNotes(QDate(2026, 12, 20)), QStringList());
        QCOMPARE(calendarNotes(QDate(2026, 5, 5)), QStringList { u"こどもの日"_s });
    }
};

QTEST_GUILESS_MAIN(tst_dayheading)
#include "tst_dayheading.moc"
