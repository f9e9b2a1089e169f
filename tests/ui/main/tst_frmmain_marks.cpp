#include "MainWindowFixture.h"

#include "monthsource/DateSteps.h"
#include "storage/MonthFileTools.h"
#include "ui/main/DayGridView.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Today is 2002-11-05, a Tuesday: November fills cells 6 to 35, December cells 38 to 68
// (1 December 2002 is a Sunday).
constexpr int November5 = 10;

QList<int> markedCells(const MainWindowFixture &f)
{
    QList<int> cells;
    for (int index = 1; index <= 74; ++index) {
        if (f.cell(index).isMarked())
            cells.append(index);
    }
    return cells;
}

// The cells whose day has a row with text in the month file, read with SQLite itself.
QList<int> cellsWithText(const MainWindowFixture &f)
{
    QList<int> cells;
    for (int frame = 0; frame < 2; ++frame) {
        const QString key = DateSteps::monthKey(f.grid()->month(frame));
        const int year = key.left(4).toInt();
        const int month = key.right(2).toInt();
        for (int k = 1; k <= 37; ++k) {
            const int index = frame * 37 + k;
            const int day = f.cell(index).text().toInt();
            if (day == 0)
                continue;
            if (!f.storedRow(QDate(year, month, day)).value_or(QString()).isEmpty())
                cells.append(index);
        }
    }
    return cells;
}

// The pixels of the cell's text colour in each row of its picture.
QList<int> inkPerRow(const GridCellProbe &cell)
{
    const QImage image = cell.picture();
    const QRgb ink = cell.textColour().rgb();
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == ink;
        rows.append(count);
    }
    return rows;
}

} // namespace

class tst_frmmain_marks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fillMarksTheDaysWithText()
    {
        MainWindowFixture f;
        f.storeRow(QDate(2002, 11, 3), u"晴れ"_s);
        f.storeRow(QDate(2002, 11, 30), u" "_s);
        f.storeRow(QDate(2002, 12, 25), u"雪"_s);
        // A row without text, a row of another month and a key of another form mark nothing.
        f.storeRow(QDate(2002, 11, 4), QString());
        f.storeRow(QDate(2002, 10, 31), u"雨"_s);
        MonthFileTools::Connection(f.t.monthFiles.path(2002, 11))
            .exec("INSERT INTO nikki (ymd, bunsho) VALUES ('2002-11-07', 'x')");
        QVERIFY(f.start());

        // 3 November is cell 8, 30 November cell 35, 25 December cell 38 + 24.
        QCOMPARE(markedCells(f), (QList<int> { 8, 35, 62 }));
        QCOMPARE(markedCells(f), cellsWithText(f));
        QVERIFY(f.t.dialogs.messages.isEmpty());
    }

    void refillsMarkTheNewMonths()
    {
        MainWindowFixture f;
        f.storeRow(QDate(2002, 12, 2), u"a"_s);
        f.storeRow(QDate(2003, 1, 1), u"b"_s);
        f.storeRow(QDate(2002, 11, 5), u"c"_s);
        QVERIFY(f.start());
        QCOMPARE(markedCells(f), (QList<int> { November5, 39 }));
        f.click(f.navigation(u"lbladdmonth"_s));
        // December 2002 from cell 1, January 2003 from cell 37 + 4.
        QCOMPARE(markedCells(f), (QList<int> { 2, 41 }));
        QCOMPARE(markedCells(f), cellsWithText(f));
        f.click(f.navigation(u"lbltoday"_s));
        QCOMPARE(markedCells(f), (QList<int> { November5, 39 }));
    }

    void saveAddsAndEmptySaveRemovesTheMark()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        QCOMPARE(markedCells(f), QList<int>());
        f.type(u"今日の日記"_s);
        f.click(f.cell(November5 + 1));
        QCOMPARE(markedCells(f), QList<int> { November5 });
        QCOMPARE(markedCells(f), cellsWithText(f));

        // A day of the second month, saved with text, then emptied.
        f.click(f.cell(40));
        f.type(u"x"_s);
        f.click(f.cell(November5));
        QCOMPARE(markedCells(f), (QList<int> { November5, 40 }));
        f.text()->clear();
        f.click(f.cell(40));
        QCOMPARE(markedCells(f), QList<int> { 40 });
        QCOMPARE(markedCells(f), cellsWithText(f));
        f.text()->clear();
        f.click(f.cell(November5));
        QCOMPARE(markedCells(f), QList<int>());
    }

    void markIsALineUnderTheNumber()
    {
        MainWindowFixture f;
        f.storeRow(QDate(2002, 11, 3), u"晴れ"_s);
        QVERIFY(f.start());
        const GridCellProbe cell = f.cell(8);
        QVERIFY(cell.isMarked());
        const QList<int> marked = inkPerRow(cell);
        f.grid()->setMarked(QDate(2002, 11, 3), false);
        QVERIFY(!cell.isMarked());
        const QList<int> plain = inkPerRow(cell);
        QCOMPARE(cell.text(), u"3"_s);
        // The number is drawn where and as it was; below it the mark adds ink of its colour.
        int firstDifferent = -1;
        for (int y = 0; y < plain.size(); ++y) {
            if (marked.at(y) != plain.at(y)) {
                firstDifferent = y;
                break;
            }
        }
        QVERIFY(firstDifferent > 0);
        int lastInk = -1;
        for (int y = 0; y < plain.size(); ++y) {
            if (plain.at(y) > 0)
                lastInk = y;
        }
        QVERIFY2(firstDifferent > lastInk, "the mark overlaps the number");
        QVERIFY(marked.at(firstDifferent) > plain.at(firstDifferent));
        // A Sunday's mark is in the Sunday's red.
        f.storeRow(QDate(2002, 11, 10), u"日曜"_s);
        f.trigger(u"mnumark"_s);
        f.trigger(u"mnumark"_s);
        QVERIFY(f.cell(15).isMarked());
        QCOMPARE(f.cell(15).textColour(), QColor(255, 0, 0));
        const QList<int> sunday = inkPerRow(f.cell(15));
        QVERIFY(*std::max_element(sunday.cbegin(), sunday.cend()) > 0);
    }

    void menuItemTurnsMarksOffAndIsRemembered()
    {
        MainWindowFixture f;
        f.storeRow(QDate(2002, 11, 3), u"晴れ"_s);
        QVERIFY(f.start());
        QMenu *settings = f.window().findChild<QMenu *>(u"mnusettei"_s);
        QAction *item = f.window().findChild<QAction *>(u"mnumark"_s);
        // After the menu's first two items (フォント, ぽるかのフォルダー指定).
        QCOMPARE(settings->actions().indexOf(item), 2);
        QCOMPARE(item->text(), u"日記のある日に印を付ける"_s);
        QVERIFY(item->isCheckable());
        QVERIFY(item->isChecked());

        f.trigger(u"mnumark"_s);
        QCOMPARE(markedCells(f), QList<int>());
        QCOMPARE(f.t.settings.iniread(u"marks"_s, u"show"_s), u"False"_s);
        // While off, a save marks nothing either.
        f.type(u"x"_s);
        f.click(f.cell(November5 + 1));
        QCOMPARE(markedCells(f), QList<int>());

        f.destroyWindow();
        QVERIFY(f.start());
        QVERIFY(!f.window().findChild<QAction *>(u"mnumark"_s)->isChecked());
        QCOMPARE(markedCells(f), QList<int>());
        f.trigger(u"mnumark"_s);
        QCOMPARE(markedCells(f), (QList<int> { 8, November5 }));
        QCOMPARE(f.t.settings.iniread(u"marks"_s, u"show"_s), u"True"_s);
    }
};

QTEST_MAIN(tst_frmmain_marks)
#include "tst_frmmain_marks.moc"
