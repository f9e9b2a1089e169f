#include "monthsource/DayGridModel.h"
#include "monthsource/MonthSource.h"

#include <QTest>

class tst_daygridmodel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decemberShowsJanuaryNext()
    {
        const DayGrid grid = DayGridModel::fill(months_, QDate(2002, 12, 1), QDate(2002, 11, 5));
        QCOMPARE(grid.monthkey[0], QStringLiteral("200212"));
        QCOMPARE(grid.monthkey[1], QStringLiteral("200301"));
        QCOMPARE(grid.headings[0], QStringLiteral("2002年12月"));
        QCOMPARE(grid.headings[1], QStringLiteral("2003年1月"));
        QCOMPARE(int(grid.firstCell), 1);
        // 1 December 2002 is a Sunday; 1 January 2003 a Wednesday, the second month's 4th cell.
        QCOMPARE(grid.cell(1).caption, QStringLiteral("1"));
        QCOMPARE(grid.cell(31).caption, QStringLiteral("31"));
        QCOMPARE(grid.cell(32).caption, QString());
        QCOMPARE(grid.cell(40).caption, QString());
        QCOMPARE(grid.cell(41).caption, QStringLiteral("1"));
    }

    void cellsCopyTheComponentsMonths()
    {
        const DayGrid grid = DayGridModel::fill(months_, QDate(2003, 1, 1), QDate(2002, 11, 5));
        MonthData january;
        MonthData february;
        months_.GetMonth(2003, 1, january);
        months_.GetMonth(2003, 2, february);
        for (int k = 0; k < MonthData::CellCount; ++k) {
            QCOMPARE(grid.cells[k].caption, january.captions[k]);
            QCOMPARE(grid.cells[k].tooltip, january.tooltips[k]);
            QVERIFY(grid.cells[k].colour == january.colours[k]);
            QCOMPARE(grid.cells[k + 37].caption, february.captions[k]);
            QCOMPARE(grid.cells[k + 37].tooltip, february.tooltips[k]);
            QVERIFY(grid.cells[k + 37].colour == february.colours[k]);
        }
    }

    void todayIsMarkedInTheFirstMonthOnly_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<int>("todayCell");
        // Today is 2002-11-05, a Tuesday: cell 10 of November.
        QTest::newRow("current month first") << QDate(2002, 11, 1) << 10;
        QTest::newRow("current month second") << QDate(2002, 10, 1) << 0;
        QTest::newRow("same month a year earlier") << QDate(2001, 11, 1) << 0;
    }
    void todayIsMarkedInTheFirstMonthOnly()
    {
        QFETCH(QDate, first);
        QFETCH(int, todayCell);
        const DayGrid grid = DayGridModel::fill(months_, first, QDate(2002, 11, 5));
        for (int index = 1; index <= DayGrid::CellCount; ++index)
            QCOMPARE(grid.cell(index).today, index == todayCell);
        QCOMPARE(int(grid.nowcell), todayCell ? todayCell : 1);
        MonthData data;
        months_.GetMonth(first.year(), first.month(), data);
        QVERIFY(grid.todayBackground == data.today);
    }

    void thirtyOneDaysFromSaturday()
    {
        // March 2003 starts on a Saturday and fills cells 7 to 37.
        const DayGrid grid = DayGridModel::fill(months_, QDate(2003, 3, 1), QDate(2002, 11, 5));
        QCOMPARE(int(grid.firstCell), 7);
        for (int index = 1; index <= 6; ++index)
            QCOMPARE(grid.cell(index).caption, QString());
        for (int index = 7; index <= 37; ++index)
            QCOMPARE(grid.cell(index).caption, QString::number(index - 6));
        QCOMPARE(grid.monthkey[1], QStringLiteral("200304"));
    }

    void sameFillTwiceGivesTheSameGrid()
    {
        const DayGrid a = DayGridModel::fill(months_, QDate(2002, 11, 1), QDate(2002, 11, 5));
        const DayGrid b = DayGridModel::fill(months_, QDate(2002, 11, 1), QDate(2002, 11, 5));
        for (int k = 0; k < DayGrid::CellCount; ++k) {
            QCOMPARE(a.cells[k].caption, b.cells[k].caption);
            QCOMPARE(a.cells[k].tooltip, b.cells[k].tooltip);
            QVERIFY(a.cells[k].colour == b.cells[k].colour);
            QCOMPARE(a.cells[k].today, b.cells[k].today);
        }
        QCOMPARE(a.monthkey, b.monthkey);
        QCOMPARE(a.nowcell, b.nowcell);
    }

private:
    MonthSource months_;
};

QTEST_APPLESS_MAIN(tst_daygridmodel)
#include "tst_daygridmodel.moc"
