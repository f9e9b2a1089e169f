#include "MainWindowFixture.h"

#include "monthsource/DayGridModel.h"
#include "ui/main/DayCell.h"
#include "ui/main/DayGridView.h"

#include <QFrame>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <bitset>

namespace {

const QDate Today(2002, 11, 5); // the fixture's clock: November and December 2002 are shown

DayCell *label(const DayGridView *grid, int index)
{
    return grid->findChild<DayCell *>(QStringLiteral("lbldate%1").arg(index));
}

// The cells whose label draws a border, read from the labels rather than from the grid's
// bookkeeping.
QList<int> borderedLabels(const DayGridView *grid)
{
    QList<int> cells;
    for (int index = 1; index <= DayGrid::CellCount; ++index) {
        if (label(grid, index)->frameShape() != QFrame::NoFrame)
            cells.append(index);
    }
    return cells;
}

QList<int> markedLabels(const DayGridView *grid)
{
    QList<int> cells;
    for (int index = 1; index <= DayGrid::CellCount; ++index) {
        if (label(grid, index)->isMarked())
            cells.append(index);
    }
    return cells;
}

// The background a label fills itself with; invalid when the frame shows through.
QColor ownBackground(const QLabel *label)
{
    return label->autoFillBackground() ? label->palette().color(QPalette::Window) : QColor();
}

QColor colourOf(const CellColour &colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

// The two months from first's month on, as the month data gives them.
DayGrid monthsFrom(const MainWindowFixture &f, const QDate &first, const QDate &today = Today)
{
    return DayGridModel::fill(f.t.months, first, today);
}

// grid with a text colour of its own in every cell and an unusual today's background, so a
// colour left from another fill or taken from a neighbour shows.
DayGrid ownColours(DayGrid grid)
{
    for (int k = 0; k < DayGrid::CellCount; ++k)
        grid.cells.at(k).colour = { quint8(3 * k), quint8(250 - 3 * k), quint8(100 + k) };
    grid.todayBackground = { 40, 200, 90 };
    return grid;
}

// Every label shows what grid gives: caption, tooltip, text colour and today's background, and
// the headings their months; nothing else is marked.
void showsExactly(const MainWindowFixture &f, const DayGrid &grid)
{
    DayGridView *view = f.grid();
    for (int index = 1; index <= DayGrid::CellCount; ++index) {
        const GridCell &given = grid.cell(index);
        DayCell *cell = label(view, index);
        const QByteArray where = QByteArray::number(index);
        QVERIFY2(f.cell(index).text() == given.caption, where);
        QVERIFY2(f.cell(index).toolTip() == given.tooltip, where);
        QVERIFY2(cell->palette().color(QPalette::WindowText) == colourOf(given.colour), where);
        QVERIFY2(ownBackground(cell) == (given.today ? colourOf(grid.todayBackground) : QColor()),
            where);
        if (given.today) {
            // Drawn, not only set: inside the border, clear of the centred number.
            QCOMPARE(cell->grab().toImage().pixelColor(2, 2), colourOf(grid.todayBackground));
        }
        QVERIFY2(!cell->isMarked(), where);
    }
    QCOMPARE(f.heading(0), grid.headings.at(0));
    QCOMPARE(f.heading(1), grid.headings.at(1));
}

QList<int> todayCells(const DayGrid &grid)
{
    QList<int> cells;
    for (int index = 1; index <= DayGrid::CellCount; ++index) {
        if (grid.cell(index).today)
            cells.append(index);
    }
    return cells;
}

} // namespace

// The day grid widget: which day each of its 74 cells shows, what a click on one reports, the
// one border, the fill it keeps and the marks of days with an entry.
class tst_daygridview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A day's cell and a cell's day, in both frames; a cell is day 1's weekday cell plus the
    // days after it.
    void cellsAndDates_data()
    {
        QTest::addColumn<QDate>("first"); // the month of the first frame
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("index"); // 0: not shown
        const QDate november(2002, 11, 1);
        QTest::newRow("first day, Friday") << november << QDate(2002, 11, 1) << 6;
        QTest::newRow("today") << november << Today << 10;
        QTest::newRow("last day of the first month") << november << QDate(2002, 11, 30) << 35;
        QTest::newRow("second frame, Sunday the 1st") << november << QDate(2002, 12, 1) << 38;
        QTest::newRow("last day of the second month") << november << QDate(2002, 12, 31) << 68;
        QTest::newRow("second frame in the next year")
            << QDate(2002, 12, 1) << QDate(2003, 1, 1) << 41;
        QTest::newRow("six weeks, first frame's last cell")
            << QDate(2003, 3, 1) << QDate(2003, 3, 31) << 37;
        QTest::newRow("six weeks, Saturday the 1st") << QDate(2003, 3, 1) << QDate(2003, 3, 1) << 7;
        QTest::newRow("six weeks, second frame's last cell")
            << QDate(2003, 2, 1) << QDate(2003, 3, 31) << 74;
        QTest::newRow("six weeks, second frame's 1st")
            << QDate(2003, 2, 1) << QDate(2003, 3, 1) << 44;
        QTest::newRow("sixth row, first column") << QDate(2003, 8, 1) << QDate(2003, 8, 31) << 36;
        QTest::newRow("leap day") << QDate(2004, 2, 1) << QDate(2004, 2, 29) << 29;
        QTest::newRow("four weeks, last day") << QDate(2009, 2, 1) << QDate(2009, 2, 28) << 28;
        QTest::newRow("the month before") << november << QDate(2002, 10, 31) << 0;
        QTest::newRow("the month after the second") << november << QDate(2003, 1, 1) << 0;
        QTest::newRow("same day, another year") << november << QDate(2001, 11, 5) << 0;
        QTest::newRow("second month, another year") << november << QDate(2003, 12, 1) << 0;
        QTest::newRow("no date") << november << QDate() << 0;
    }
    void cellsAndDates()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, day);
        QFETCH(int, index);
        MainWindowFixture f;
        QVERIFY(f.start());
        DayGridView *grid = f.grid();
        grid->fill(monthsFrom(f, first));
        QCOMPARE(grid->cellOf(day), index);
        if (index) {
            QCOMPARE(grid->dateOf(index), day);
            QCOMPARE(f.cell(index).text(), QString::number(day.day()));
        }
        // Both ways for every cell: each day of both months in exactly one cell of its frame,
        // a cell without a caption without a day.
        const std::array<QDate, 2> months = { first, first.addDays(31) };
        std::array<int, 2> days {};
        for (int cell = 1; cell <= DayGrid::CellCount; ++cell) {
            const QDate shown = grid->dateOf(cell);
            const QByteArray where = QByteArray::number(cell);
            QVERIFY2(shown.isValid() != f.cell(cell).text().isEmpty(), where);
            if (!shown.isValid())
                continue;
            const int frame = cell <= DayGrid::MonthCells ? 0 : 1;
            QVERIFY2(shown.year() == months.at(frame).year()
                    && shown.month() == months.at(frame).month(),
                where);
            QVERIFY2(f.cell(cell).text() == QString::number(shown.day()), where);
            QVERIFY2(grid->cellOf(shown) == cell, where);
            ++days.at(frame);
        }
        QCOMPARE(days.at(0), months.at(0).daysInMonth());
        QCOMPARE(days.at(1), months.at(1).daysInMonth());
    }

    // Cells before day 1 and after the last day, and indexes outside the grid, show no day.
    void cellsWithoutADay_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<int>("index");
        const QDate november(2002, 11, 1);
        QTest::newRow("first cell, before Friday the 1st") << november << 1;
        QTest::newRow("before the 1st") << november << 5;
        QTest::newRow("after the 30th") << november << 36;
        QTest::newRow("first frame's last cell") << november << 37;
        QTest::newRow("second frame's sixth row") << november << 69;
        QTest::newRow("second frame's last cell") << november << 74;
        QTest::newRow("four weeks, fifth row") << QDate(2009, 2, 1) << 29;
        QTest::newRow("no cell 0") << november << 0;
        QTest::newRow("no cell 75") << november << 75;
    }
    void cellsWithoutADay()
    {
        QFETCH(QDate, first);
        QFETCH(int, index);
        MainWindowFixture f;
        QVERIFY(f.start());
        f.grid()->fill(monthsFrom(f, first));
        QVERIFY(!f.grid()->dateOf(index).isValid());
        if (index >= 1 && index <= DayGrid::CellCount)
            QCOMPARE(f.cell(index).text(), QString());
    }

    // A click on a cell with a day reports that day, and the window borders its cell alone; a
    // click on a cell without a day, on a heading, with the right button or released elsewhere
    // reports nothing and leaves the selection.
    void clicks_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<int>("index"); // a cell, or the frame of a heading
        QTest::addColumn<QDate>("reported"); // invalid: nothing
        QTest::newRow("first month") << "click" << 25 << QDate(2002, 11, 20);
        QTest::newRow("first month, Saturday") << "click" << 14 << QDate(2002, 11, 9);
        QTest::newRow("second month") << "click" << 59 << QDate(2002, 12, 22);
        QTest::newRow("second month, 1st") << "click" << 38 << QDate(2002, 12, 1);
        QTest::newRow("today, selected already") << "click" << 10 << Today;
        QTest::newRow("empty cell, first frame") << "click" << 1 << QDate();
        QTest::newRow("empty cell, first frame's end") << "click" << 37 << QDate();
        QTest::newRow("empty cell, second frame") << "click" << 74 << QDate();
        QTest::newRow("first heading") << "heading" << 0 << QDate();
        QTest::newRow("second heading") << "heading" << 1 << QDate();
        QTest::newRow("right button") << "right" << 25 << QDate();
        QTest::newRow("released over the next cell") << "drag" << 25 << QDate();
    }
    void clicks()
    {
        QFETCH(QString, gesture);
        QFETCH(int, index);
        QFETCH(QDate, reported);
        MainWindowFixture f;
        QVERIFY(f.start());
        DayGridView *grid = f.grid();
        QSignalSpy spy(grid, &DayGridView::dayClicked);
        const QRect place
            = gesture == u"heading" ? grid->headingRect(index) : grid->cellRect(index);
        QWidget *target = grid->childAt(place.center());
        QVERIFY(target);
        const QPoint centre = target->mapFrom(grid, place.center());
        if (gesture == u"right") {
            QTest::mouseClick(target, Qt::RightButton, {}, centre);
        } else if (gesture == u"drag") {
            // The pressed label keeps the mouse: the release reaches it outside its rect.
            QTest::mousePress(target, Qt::LeftButton, {}, centre);
            QTest::mouseRelease(target, Qt::LeftButton, {},
                target->mapFrom(grid, grid->cellRect(index + 1).center()));
        } else {
            QTest::mouseClick(target, Qt::LeftButton, {}, centre);
        }
        const QDate selected = reported.isValid() ? reported : Today;
        QCOMPARE(spy.count(), reported.isValid() ? 1 : 0);
        if (reported.isValid())
            QCOMPARE(spy.at(0).at(0).toDate(), reported);
        QCOMPARE(f.t.selection.day, selected);
        QCOMPARE(borderedLabels(grid), QList<int> { grid->cellOf(selected) });
        QCOMPARE(grid->selectedCell(), grid->cellOf(selected));
    }

    // select borders the day's cell and takes the border off every other; a day not shown
    // leaves no cell bordered.
    void selectBordersOneCell_data()
    {
        QTest::addColumn<QDate>("before"); // selected first
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("index");
        QTest::newRow("first month") << Today << QDate(2002, 11, 20) << 25;
        QTest::newRow("second month") << Today << QDate(2002, 12, 22) << 59;
        QTest::newRow("from one frame to the other")
            << QDate(2002, 11, 20) << QDate(2002, 12, 1) << 38;
        QTest::newRow("back to today") << QDate(2002, 12, 31) << Today << 10;
        QTest::newRow("the same day again") << QDate(2002, 11, 20) << QDate(2002, 11, 20) << 25;
        QTest::newRow("a day not shown") << QDate(2002, 11, 20) << QDate(2003, 1, 10) << 0;
        QTest::newRow("no date") << QDate(2002, 12, 22) << QDate() << 0;
        QTest::newRow("shown again after none") << QDate(2003, 1, 10) << QDate(2002, 11, 30) << 35;
    }
    void selectBordersOneCell()
    {
        QFETCH(QDate, before);
        QFETCH(QDate, day);
        QFETCH(int, index);
        MainWindowFixture f;
        QVERIFY(f.start());
        DayGridView *grid = f.grid();
        grid->select(before);
        grid->select(day);
        QCOMPARE(borderedLabels(grid), index ? QList<int> { index } : QList<int> {});
        QCOMPARE(grid->selectedCell(), index);
    }

    // What a fill shows is the grid given, kept: read back, every cell and heading is the
    // grid's, today's cell filled and bordered.
    void fillShowsTheGridGiven_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("today");
        QTest::newRow("today in the first month") << QDate(2002, 11, 1) << Today;
        QTest::newRow("six weeks, today in the last cell")
            << QDate(2003, 3, 1) << QDate(2003, 3, 31);
        QTest::newRow("today in the second frame, not marked") << QDate(2002, 10, 1) << Today;
        QTest::newRow("four weeks, no today") << QDate(2009, 2, 1) << Today;
    }
    void fillShowsTheGridGiven()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, today);
        MainWindowFixture f;
        QVERIFY(f.start());
        DayGridView *grid = f.grid();
        const DayGrid given = ownColours(monthsFrom(f, first, today));
        grid->fill(given);
        showsExactly(f, given);
        QCOMPARE(borderedLabels(grid), todayCells(given));
        QCOMPARE(grid->selectedCell(), todayCells(given).value(0));
        QCOMPARE(grid->month(0).month, first.month());
        QCOMPARE(grid->month(1).month, first.addDays(31).month());
    }

    // A second fill leaves nothing of the first: no colour, today's background, border or mark.
    void secondFillLeavesNothingOfTheFirst_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("today");
        QTest::newRow("the next months, no today") << QDate(2002, 12, 1) << Today;
        QTest::newRow("the same months, today moved") << QDate(2002, 11, 1) << QDate(2002, 11, 20);
        QTest::newRow("the same months, no today") << QDate(2002, 11, 1) << QDate(2003, 6, 1);
        QTest::newRow("six weeks, today in the last cell")
            << QDate(2003, 3, 1) << QDate(2003, 3, 31);
    }
    void secondFillLeavesNothingOfTheFirst()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, today);
        MainWindowFixture f;
        QVERIFY(f.start());
        DayGridView *grid = f.grid();
        // The first: its own colours, today's cell filled, a day of the second month selected,
        // days of both months marked.
        grid->fill(ownColours(monthsFrom(f, QDate(2002, 11, 1))));
        grid->select(QDate(2002, 12, 22));
        grid->setMarks({ std::bitset<32>().set(), std::bitset<32>().set() });
        QVERIFY(!markedLabels(grid).isEmpty());
        const DayGrid second = monthsFrom(f, first, today);
        grid->fill(second);
        showsExactly(f, second);
        QCOMPARE(borderedLabels(grid), todayCells(second));
        QCOMPARE(grid->selectedCell(), todayCells(second).value(0));
        QCOMPARE(markedLabels(grid), QList<int> {});
    }

    // setMarked marks and unmarks one shown day's cell; a day not shown changes no cell.
    void markedPerDate_data()
    {
        QTest::addColumn<QList<QDate>>("marked");
        QTest::addColumn<QList<QDate>>("unmarked"); // after the marks
        QTest::addColumn<QList<int>>("cells");
        QTest::newRow("a day of each month")
            << QList<QDate> { QDate(2002, 11, 20), QDate(2002, 12, 22) } << QList<QDate> {}
            << QList<int> { 25, 59 };
        QTest::newRow("one of two cleared")
            << QList<QDate> { QDate(2002, 11, 20), QDate(2002, 11, 21) }
            << QList<QDate> { QDate(2002, 11, 20) } << QList<int> { 26 };
        QTest::newRow("second month cleared, first kept")
            << QList<QDate> { Today, QDate(2002, 12, 5) } << QList<QDate> { QDate(2002, 12, 5) }
            << QList<int> { 10 };
        QTest::newRow("days not shown")
            << QList<QDate> { QDate(2002, 10, 31), QDate(2003, 1, 1), QDate(2001, 11, 20), QDate() }
            << QList<QDate> {} << QList<int> {};
        QTest::newRow("clearing days not shown keeps the shown")
            << QList<QDate> { QDate(2002, 11, 1) }
            << QList<QDate> { QDate(2001, 11, 1), QDate(2003, 1, 1), QDate() } << QList<int> { 6 };
        QTest::newRow("clearing an unmarked day")
            << QList<QDate> {} << QList<QDate> { QDate(2002, 11, 20) } << QList<int> {};
    }
    void markedPerDate()
    {
        QFETCH(QList<QDate>, marked);
        QFETCH(QList<QDate>, unmarked);
        QFETCH(QList<int>, cells);
        MainWindowFixture f;
        QVERIFY(f.start());
        DayGridView *grid = f.grid();
        grid->setMarks({});
        for (const QDate &day : marked)
            grid->setMarked(day, true);
        for (const QDate &day : unmarked)
            grid->setMarked(day, false);
        QCOMPARE(markedLabels(grid), cells);
        for (int index = 1; index <= DayGrid::CellCount; ++index)
            QCOMPARE(grid->isMarked(index), cells.contains(index));
    }

    // setMarks marks the days given for each month and unmarks every other cell.
    void marksOfBothMonths_data()
    {
        QTest::addColumn<QList<QDate>>("before"); // marked one by one first
        QTest::addColumn<QList<int>>("firstDays"); // days of November
        QTest::addColumn<QList<int>>("secondDays"); // days of December
        QTest::addColumn<QList<int>>("cells");
        QTest::newRow("days of both months")
            << QList<QDate> {} << QList<int> { 1, 5, 30 } << QList<int> { 1, 31 }
            << QList<int> { 6, 10, 35, 38, 68 };
        QTest::newRow("second month only")
            << QList<QDate> {} << QList<int> {} << QList<int> { 22 } << QList<int> { 59 };
        QTest::newRow("earlier marks go")
            << QList<QDate> { QDate(2002, 11, 20), QDate(2002, 12, 22) } << QList<int> { 1 }
            << QList<int> {} << QList<int> { 6 };
        QTest::newRow("none") << QList<QDate> { QDate(2002, 11, 20) } << QList<int> {}
                              << QList<int> {} << QList<int> {};
        QTest::newRow("days the month lacks")
            << QList<QDate> {} << QList<int> { 0, 31 } << QList<int> { 0 } << QList<int> {};
    }
    void marksOfBothMonths()
    {
        QFETCH(QList<QDate>, before);
        QFETCH(QList<int>, firstDays);
        QFETCH(QList<int>, secondDays);
        QFETCH(QList<int>, cells);
        MainWindowFixture f;
        QVERIFY(f.start());
        DayGridView *grid = f.grid();
        for (const QDate &day : before)
            grid->setMarked(day, true);
        std::array<std::bitset<32>, 2> days {};
        for (const int day : firstDays)
            days.at(0).set(std::size_t(day));
        for (const int day : secondDays)
            days.at(1).set(std::size_t(day));
        grid->setMarks(days);
        QCOMPARE(markedLabels(grid), cells);
    }

    // A mark is drawn in the cell, and unmarking draws the cell as it was.
    void markIsDrawn_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::newRow("weekday") << QDate(2002, 11, 20);
        QTest::newRow("today, filled and bordered") << Today;
        QTest::newRow("second month, Sunday") << QDate(2002, 12, 22);
    }
    void markIsDrawn()
    {
        QFETCH(QDate, day);
        MainWindowFixture f;
        QVERIFY(f.start());
        DayGridView *grid = f.grid();
        grid->setMarks({});
        const GridCellProbe cell = f.cellOf(day);
        const QImage plain = cell.picture();
        grid->setMarked(day, true);
        QVERIFY(cell.picture() != plain);
        grid->setMarked(day, false);
        QCOMPARE(cell.picture(), plain);
    }
};

QTEST_MAIN(tst_daygridview)
#include "tst_daygridview.moc"
