#include "monthsource/DateSteps.h"
#include "util/LarkError.h"

#include <QTest>

Q_DECLARE_METATYPE(YearMonth)

using Step = YearMonth (*)(YearMonth);
Q_DECLARE_METATYPE(Step)

class tst_datesteps : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void steps_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<YearMonth>("from");
        QTest::addColumn<YearMonth>("expected");
        QTest::newRow("next month in the year")
            << Step(&DateSteps::nextMonth) << YearMonth { 2002, 11 } << YearMonth { 2002, 12 };
        QTest::newRow("next month over new year")
            << Step(&DateSteps::nextMonth) << YearMonth { 2002, 12 } << YearMonth { 2003, 1 };
        QTest::newRow("previous month in the year")
            << Step(&DateSteps::previousMonth) << YearMonth { 2003, 2 } << YearMonth { 2003, 1 };
        QTest::newRow("previous month over new year")
            << Step(&DateSteps::previousMonth) << YearMonth { 2003, 1 } << YearMonth { 2002, 12 };
        QTest::newRow("next year keeps the month")
            << Step(&DateSteps::nextYear) << YearMonth { 2002, 2 } << YearMonth { 2003, 2 };
        QTest::newRow("previous year keeps the month")
            << Step(&DateSteps::previousYear) << YearMonth { 2004, 12 } << YearMonth { 2003, 12 };
    }
    void steps()
    {
        QFETCH(Step, step);
        QFETCH(YearMonth, from);
        QFETCH(YearMonth, expected);
        const YearMonth result = step(from);
        QCOMPARE(result.year, expected.year);
        QCOMPARE(result.month, expected.month);
    }

    void yearOutOfRangeOverflows_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<YearMonth>("from");
        QTest::newRow("next month after the last year")
            << Step(&DateSteps::nextMonth) << YearMonth { 32767, 12 };
        QTest::newRow("next year after the last year")
            << Step(&DateSteps::nextYear) << YearMonth { 32767, 5 };
        QTest::newRow("previous year before the first")
            << Step(&DateSteps::previousYear) << YearMonth { -32768, 5 };
    }
    void yearOutOfRangeOverflows()
    {
        QFETCH(Step, step);
        QFETCH(YearMonth, from);
        try {
            step(from);
            QFAIL("no error");
        } catch (const LarkError &error) {
            QCOMPARE(error.number(), 6);
        }
    }

    void texts_data()
    {
        QTest::addColumn<YearMonth>("month");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("heading");
        QTest::newRow("two-digit month") << YearMonth { 2002, 11 } << "200211"
                                         << "2002年11月";
        QTest::newRow("one-digit month") << YearMonth { 2003, 1 } << "200301"
                                         << "2003年1月";
        QTest::newRow("three-digit year") << YearMonth { 999, 7 } << "099907"
                                          << "0999年7月";
    }
    void texts()
    {
        QFETCH(YearMonth, month);
        QFETCH(QString, key);
        QFETCH(QString, heading);
        QCOMPARE(DateSteps::monthKey(month), key);
        QCOMPARE(DateSteps::heading(month), heading);
        QVERIFY(DateSteps::monthOfKey(key) == month);
    }

    void badKeysAreRefused_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("empty") << "";
        QTest::newRow("month 13") << "200213";
        QTest::newRow("letters") << "abcdef";
    }
    void badKeysAreRefused()
    {
        QFETCH(QString, key);
        QVERIFY_THROWS_EXCEPTION(LarkError, DateSteps::monthOfKey(key));
    }

    void weekdayCell_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("cell");
        QTest::newRow("Sunday 2002-12-01") << QDate(2002, 12, 1) << 1;
        QTest::newRow("Wednesday 2003-01-01") << QDate(2003, 1, 1) << 4;
        QTest::newRow("Friday 2002-11-01") << QDate(2002, 11, 1) << 6;
        QTest::newRow("Saturday 2003-03-01") << QDate(2003, 3, 1) << 7;
    }
    void weekdayCell()
    {
        QFETCH(QDate, date);
        QFETCH(int, cell);
        QCOMPARE(int(DateSteps::weekdayCell(date)), cell);
    }

    void firstDayOfAMonthWithoutDateFails()
    {
        QCOMPARE(DateSteps::firstDay({ 2003, 2 }), QDate(2003, 2, 1));
        // There is no year 0 in the calendar.
        QVERIFY_THROWS_EXCEPTION(LarkError, DateSteps::firstDay({ 0, 1 }));
    }
};

QTEST_APPLESS_MAIN(tst_datesteps)
#include "tst_datesteps.moc"
