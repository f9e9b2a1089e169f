#include "MainWindowFixture.h"

#include "ui/main/DayGridView.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QSet>
#include <QTest>

#include <functional>
#include <memory>

namespace {

const QColor TodayBackground(255, 255, 204);

QList<int> highlightedCells(const MainWindowFixture &f)
{
    QList<int> cells;
    for (int index = 1; index <= 74; ++index) {
        if (f.cell(index).background().isValid())
            cells.append(index);
    }
    return cells;
}

// Runs during a watched widget's paints: calls back on each paint event it sees, with the
// region it paints.
class PaintSpy : public QObject {
public:
    PaintSpy(QWidget *widget, std::function<void(const QRegion &)> onPaint)
        : onPaint_(std::move(onPaint))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            onPaint_(static_cast<QPaintEvent *>(event)->region());
        return false;
    }

private:
    std::function<void(const QRegion &)> onPaint_;
};

} // namespace

class tst_frmmain_navigation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void monthAndYearSteps_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("cell");
        const QTime nine(9, 0);
        // 1 January 2003 is a Wednesday: cell 4.
        QTest::newRow("> on December 2002") << QDateTime(QDate(2002, 12, 10), nine) << "lbladdmonth"
                                            << "2003年1月"
                                            << "2003年2月"
                                            << "2003/01/01" << 4;
        // 1 December 2002 is a Sunday: cell 1. Today lies in the second month: no mark there.
        QTest::newRow("< on January 2003") << QDateTime(QDate(2003, 1, 20), nine) << "lblsubmonth"
                                           << "2002年12月"
                                           << "2003年1月"
                                           << "2002/12/01" << 1;
        // 1 November 2003 is a Saturday, 1 November 2001 a Thursday.
        QTest::newRow(">> on November 2002") << QDateTime(QDate(2002, 11, 5), nine) << "lbladdy"
                                             << "2003年11月"
                                             << "2003年12月"
                                             << "2003/11/01" << 7;
        QTest::newRow("<< on November 2002") << QDateTime(QDate(2002, 11, 5), nine) << "lvlsuby"
                                             << "2001年11月"
                                             << "2001年12月"
                                             << "2001/11/01" << 5;
    }
    void monthAndYearSteps()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, control);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, date);
        QFETCH(int, cell);
        MainWindowFixture f(now);
        QVERIFY(f.start());
        f.clickControl(control);
        QCOMPARE(f.heading(0), first);
        QCOMPARE(f.heading(1), second);
        QCOMPARE(f.label("lbldat")->text(), date);
        QCOMPARE(f.borderedCells(), QList<int> { cell });
        QCOMPARE(f.cell(cell).text(), QStringLiteral("1"));
        QCOMPARE(highlightedCells(f), QList<int>());
        QCOMPARE(f.selectedCell(), cell);
        QCOMPARE(f.t.selection.day, QDate::fromString(date, QStringLiteral("yyyy/MM/dd")));
        QVERIFY(f.t.dialogs.messages.isEmpty());

        // Text typed now belongs to the new day, in the new month's file.
        f.type(QStringLiteral("月初め"));
        f.click(f.navigation("lbltoday"));
        QCOMPARE(f.storedRow(QDate::fromString(date, QStringLiteral("yyyy/MM/dd"))),
            std::optional<QString>(QStringLiteral("月初め")));
    }

    void movingIntoTheCurrentMonthKeepsTodaysBackgroundWithoutBorder_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("todayCell");
        QTest::newRow("today is the 5th") << QDate(2002, 11, 5) << 10;
        // The first day is selected and is today: it keeps both its background and the border.
        QTest::newRow("today is the first") << QDate(2002, 11, 1) << 6;
    }
    void movingIntoTheCurrentMonthKeepsTodaysBackgroundWithoutBorder()
    {
        QFETCH(QDate, today);
        QFETCH(int, todayCell);
        MainWindowFixture f(QDateTime(today, QTime(9, 0)));
        QVERIFY(f.start());
        f.click(f.navigation("lblsubmonth"));
        QCOMPARE(highlightedCells(f), QList<int>());
        f.click(f.navigation("lbladdmonth"));
        // 1 November 2002 is a Friday: cell 6 is selected; today's cell keeps its background.
        QCOMPARE(f.label("lbldat")->text(), QStringLiteral("2002/11/01"));
        QCOMPARE(f.borderedCells(), QList<int> { 6 });
        QCOMPARE(f.selectedCell(), 6);
        QCOMPARE(highlightedCells(f), QList<int> { todayCell });
        QCOMPARE(f.cell(todayCell).background(), TodayBackground);
    }

    void todayFromAnotherMonth()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        f.click(f.navigation("lbladdy"));
        f.click(f.navigation("lbladdmonth"));
        QCOMPARE(f.heading(0), QStringLiteral("2003年12月"));
        f.click(f.navigation("lbltoday"));
        QCOMPARE(f.heading(0), QStringLiteral("2002年11月"));
        QCOMPARE(f.heading(1), QStringLiteral("2002年12月"));
        QCOMPARE(f.label("lbldat")->text(), QStringLiteral("2002/11/05"));
        QCOMPARE(f.borderedCells(), QList<int> { 10 });
        QCOMPARE(highlightedCells(f), QList<int> { 10 });
        QCOMPARE(f.selectedCell(), 10);
    }

    // A move to any date, as a search result asks for: that month first, the day bordered.
    void moveToADate_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QList<int>>("highlighted");
        // 1 March 2003 is a Saturday: cell 7, so the 15th is cell 21.
        QTest::newRow("a later month")
            << QDate(2003, 3, 15) << true << "2003年3月" << 21 << QList<int>();
        // A day of the second month is shown first; today, in the second month, has no mark.
        QTest::newRow("the second month")
            << QDate(2002, 12, 14) << false << "2002年12月" << 14 << QList<int>();
        QTest::newRow("an earlier year")
            << QDate(1999, 2, 28) << false << "1999年2月" << 29 << QList<int>();
        // 1 November 2002 is a Friday: the 20th is cell 25; today's cell keeps its background.
        QTest::newRow("the current month")
            << QDate(2002, 11, 20) << true << "2002年11月" << 25 << QList<int> { 10 };
        QTest::newRow("today") << QDate(2002, 11, 5) << false << "2002年11月" << 10
                               << QList<int> { 10 };
    }
    void moveToADate()
    {
        QFETCH(QDate, day);
        QFETCH(bool, stored);
        QFETCH(QString, first);
        QFETCH(int, cell);
        QFETCH(QList<int>, highlighted);
        MainWindowFixture f;
        f.t.programFolder.write(QStringLiteral("temprate/std.tpr"), "天気:\r\n");
        QVERIFY(f.t.settings.iniwrite(
                    "temprate", "file", f.t.programFolder.filePath("temprate/std.tpr"))
            != 0);
        if (stored)
            f.storeRow(day, QStringLiteral("その日の日記"));
        QVERIFY(f.start());
        f.type(QStringLiteral("出かける前に"));
        f.window().moveTo(day);

        const QString key = day.toString(QStringLiteral("yyyy/MM/dd"));
        if (day != QDate(2002, 11, 5)) {
            QCOMPARE(f.storedRow(QDate(2002, 11, 5)),
                std::optional<QString>(QStringLiteral("出かける前に")));
        }
        QCOMPARE(f.heading(0), first);
        QCOMPARE(f.label("lbldat")->text(), key);
        QCOMPARE(f.borderedCells(), QList<int> { cell });
        QCOMPARE(f.cell(cell).text(), QString::number(day.day()));
        QCOMPARE(highlightedCells(f), highlighted);
        const QString expected = day == QDate(2002, 11, 5) ? QStringLiteral("出かける前に")
            : stored                                       ? QStringLiteral("その日の日記")
                                                           : QStringLiteral("天気:\r\n");
        QCOMPARE(f.window().entryText(), expected);
        QVERIFY(f.t.dialogs.messages.isEmpty());

        // The next click on a day cell works from the month moved to.
        f.click(f.cell(cell - 1));
        QCOMPARE(f.label("lbldat")->text(), day.addDays(-1).toString(QStringLiteral("yyyy/MM/dd")));
    }

    void moveToNoDateDoesNothing()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        f.type(QStringLiteral("書きかけ"));
        f.window().moveTo(QDate());
        QCOMPARE(f.label("lbldat")->text(), QStringLiteral("2002/11/05"));
        QCOMPARE(f.window().entryText(), QStringLiteral("書きかけ"));
        QCOMPARE(f.borderedCells(), QList<int> { 10 });
        QVERIFY(!f.storedRow(QDate(2002, 11, 5)).has_value());
        QVERIFY(f.t.dialogs.messages.isEmpty());
    }

    void emptyCellDoesNothing()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        f.type(QStringLiteral("書きかけ"));
        // November 2002 begins on a Friday: cell 1 holds no day; nor does the last of Frame2.
        for (int index : { 1, 74 }) {
            QCOMPARE(f.cell(index).text(), QString());
            f.click(f.cell(index));
        }
        QCOMPARE(f.label("lbldat")->text(), QStringLiteral("2002/11/05"));
        QCOMPARE(f.window().entryText(), QStringLiteral("書きかけ"));
        QCOMPARE(f.borderedCells(), QList<int> { 10 });
        QVERIFY(!f.storedRow(QDate(2002, 11, 5)).has_value());
    }

    void dayOfTheSecondMonth()
    {
        MainWindowFixture f;
        f.storeRow(QDate(2002, 12, 14), QStringLiteral("十二月十四日の日記"));
        QVERIFY(f.start());
        // December 2002 begins on a Sunday, so its 14th is the 14th cell of Frame2: cell 51.
        f.click(f.cell(51));
        QCOMPARE(f.heading(0), QStringLiteral("2002年11月"));
        QCOMPARE(f.heading(1), QStringLiteral("2002年12月"));
        QCOMPARE(f.label("lbldat")->text(), QStringLiteral("2002/12/14"));
        QCOMPARE(f.borderedCells(), QList<int> { 51 });
        QCOMPARE(highlightedCells(f), QList<int> { 10 });
        QCOMPARE(f.window().entryText(), QStringLiteral("十二月十四日の日記"));
        QCOMPARE(f.t.selection.day.month(), 12);

        // The selection's month is now December: ">" shows January first.
        f.click(f.navigation("lbladdmonth"));
        QCOMPARE(f.heading(0), QStringLiteral("2003年1月"));
        QCOMPARE(f.label("lbldat")->text(), QStringLiteral("2003/01/01"));
        // And "<" shows the month that was already first.
        f.click(f.navigation("lbltoday"));
        f.click(f.cell(51));
        f.click(f.navigation("lblsubmonth"));
        QCOMPARE(f.heading(0), QStringLiteral("2002年11月"));
        QCOMPARE(f.label("lbldat")->text(), QStringLiteral("2002/11/01"));
    }

    void clickOnADayOfTheFirstMonth()
    {
        MainWindowFixture f;
        f.storeRow(QDate(2002, 11, 20), QStringLiteral("二十日"));
        QVERIFY(f.start());
        f.click(f.cell(25)); // 20 November 2002
        QCOMPARE(f.label("lbldat")->text(), QStringLiteral("2002/11/20"));
        QCOMPARE(f.borderedCells(), QList<int> { 25 });
        QCOMPARE(highlightedCells(f), QList<int> { 10 });
        QCOMPARE(f.window().entryText(), QStringLiteral("二十日"));
        QCOMPARE(f.selectedCell(), 25);
    }

    // The new day is on screen before the left day's save, which is done when the click ends.
    void newDayIsPaintedBeforeTheLeftDayIsStored_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QDate>("landsOn");
        QTest::newRow("day cell") << "lbldate20" << QDate(2002, 11, 15);
        QTest::newRow(">") << "lbladdmonth" << QDate(2002, 12, 1);
    }
    void newDayIsPaintedBeforeTheLeftDayIsStored()
    {
        QFETCH(QString, control);
        QFETCH(QDate, landsOn);
        MainWindowFixture f;
        f.storeRow(landsOn, QStringLiteral("行き先の日記"));
        QVERIFY(f.start());
        f.type(QStringLiteral("書いた日記"));
        QTest::qWait(0);

        QStringList shownAtPaint;
        QList<std::optional<QString>> storedAtPaint;
        PaintSpy spy(f.text()->viewport(), [&](const QRegion &) {
            shownAtPaint.append(f.window().entryText());
            storedAtPaint.append(f.storedRow(QDate(2002, 11, 5)));
        });
        f.clickControl(control);

        QVERIFY(!shownAtPaint.isEmpty());
        QCOMPARE(shownAtPaint.first(), QStringLiteral("行き先の日記"));
        QCOMPARE(storedAtPaint.first(), std::optional<QString>());
        QCOMPARE(
            f.storedRow(QDate(2002, 11, 5)), std::optional<QString>(QStringLiteral("書いた日記")));
    }

    // Moving within the month repaints the two cells whose border changes and what lies around
    // them, not the whole grid: the second month's cells are left alone.
    void aMoveRepaintsOnlyAroundTheCellsItChanges()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        QTest::qWait(0);
        QSet<int> painted;
        DayGridView *grid = f.grid();
        // The grid's paints and those of anything it is drawn with, in the grid's coordinates.
        std::vector<std::unique_ptr<PaintSpy>> spies;
        QList<QWidget *> drawn = grid->findChildren<QWidget *>();
        drawn.prepend(grid);
        for (QWidget *widget : drawn) {
            const QPoint offset = widget->mapTo(grid, QPoint());
            spies.push_back(std::make_unique<PaintSpy>(widget, [&, offset](const QRegion &region) {
                for (int index = 1; index <= 74; ++index) {
                    if (region.translated(offset).intersects(grid->cellRect(index)))
                        painted.insert(index);
                }
            }));
        }
        f.click(f.cell(25)); // 20 November 2002, from today's cell 10
        QTest::qWait(0);
        QVERIFY(painted.contains(10));
        QVERIFY(painted.contains(25));
        for (int index = 38; index <= 74; ++index)
            QVERIFY2(!painted.contains(index), qPrintable(QString::number(index)));
    }

    void everyActionStoresTheTypedText_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QDate>("landsOn");
        QTest::newRow(">") << "lbladdmonth" << QDate(2002, 12, 1);
        QTest::newRow("<") << "lblsubmonth" << QDate(2002, 10, 1);
        QTest::newRow(">>") << "lbladdy" << QDate(2003, 11, 1);
        QTest::newRow("<<") << "lvlsuby" << QDate(2001, 11, 1);
        QTest::newRow("■") << "lbltoday" << QDate(2002, 11, 5);
        QTest::newRow("day cell") << "lbldate20" << QDate(2002, 11, 15);
        QTest::newRow("day cell of Frame2") << "lbldate40" << QDate(2002, 12, 3);
    }
    void everyActionStoresTheTypedText()
    {
        QFETCH(QString, control);
        QFETCH(QDate, landsOn);
        MainWindowFixture f;
        if (landsOn != QDate(2002, 11, 5))
            f.storeRow(landsOn, QStringLiteral("行き先の日記"));
        QVERIFY(f.start());
        f.type(QStringLiteral("一行目, \"引用\"\n  二行目\n"));
        f.clickControl(control);

        const QString typed = QStringLiteral("一行目, \"引用\"\r\n  二行目\r\n");
        QCOMPARE(f.storedRow(QDate(2002, 11, 5)), std::optional<QString>(typed));
        QCOMPARE(f.label("lbldat")->text(), landsOn.toString(QStringLiteral("yyyy/MM/dd")));
        QCOMPARE(f.window().entryText(),
            landsOn == QDate(2002, 11, 5) ? typed : QStringLiteral("行き先の日記"));
    }

    void emptyDayGetsAnEmptyRowThenLosesIt()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        f.click(f.cell(11));
        QCOMPARE(f.storedRow(QDate(2002, 11, 5)), std::optional<QString>(QString()));
        f.click(f.cell(10));
        f.click(f.cell(11));
        QVERIFY(!f.storedRow(QDate(2002, 11, 5)).has_value());

        // Clearing a day's text and leaving it deletes its row.
        f.type(QStringLiteral("消す"));
        f.click(f.cell(12));
        QCOMPARE(f.storedRow(QDate(2002, 11, 6)), std::optional<QString>(QStringLiteral("消す")));
        f.click(f.cell(11));
        QCOMPARE(f.window().entryText(), QStringLiteral("消す"));
        f.text()->selectAll();
        QTest::keyClick(f.text(), Qt::Key_Delete);
        f.click(f.cell(12));
        QVERIFY(!f.storedRow(QDate(2002, 11, 6)).has_value());
    }

    void movingToAMonthWithoutFileCreatesNone()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        f.click(f.navigation("lbladdy"));
        QVERIFY(!f.t.programFolder.exists(QStringLiteral("nikki/200311.mdb")));
        QCOMPARE(f.window().entryText(), QString());
    }
};

QTEST_MAIN(tst_frmmain_navigation)
#include "tst_frmmain_navigation.moc"
