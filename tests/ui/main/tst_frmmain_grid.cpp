#include "MainWindowFixture.h"

#include "ui/main/DayGridView.h"

#include <QFrame>
#include <QImage>
#include <QTest>

namespace {

// Pixels of the drawn digits: far darker than the frame's light blue.
bool isInk(QRgb pixel)
{
    return qGray(pixel) < 140;
}

// The leftmost and rightmost columns of ink inside a cell, in the grid's picture.
std::pair<int, int> inkColumns(const QImage &picture, const QRect &cell)
{
    int left = -1;
    int right = -1;
    for (int x = cell.left(); x <= cell.right(); ++x) {
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            if (isInk(picture.pixel(x, y))) {
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
        }
    }
    return { left, right };
}

} // namespace

// How the day numbers look: each reads on its own, and the selected day's border is black.
class tst_frmmain_grid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void neighbouringNumbersStayApart()
    {
        // November and December 2002: rows of two-digit numbers in the close 4th and 5th
        // columns (13 14, 20 21, 27 28; 11 12, 18 19, 25 26).
        MainWindowFixture f;
        QVERIFY(f.start());
        int rowsChecked = 0;
        const QImage picture = f.grid()->grab().toImage();
        for (int first : { 1, 38 }) {
            for (int row = 0; row < 5; ++row) {
                const GridCellProbe fourth = f.cell(first + row * 7 + 3);
                const GridCellProbe fifth = f.cell(first + row * 7 + 4);
                if (fourth.text().size() != 2 || fifth.text().size() != 2)
                    continue;
                // A bold two-digit number fits 17 pixels...
                for (const GridCellProbe &cell : { fourth, fifth }) {
                    const auto [left, right] = inkColumns(picture, cell.geometry());
                    QVERIFY2(right - left + 1 <= 17,
                        qPrintable(QStringLiteral("%1 is %2 px wide")
                                       .arg(cell.text())
                                       .arg(right - left + 1)));
                }
                // ...and a clear gap parts it from the next.
                const int gap = inkColumns(picture, fifth.geometry()).first
                    - inkColumns(picture, fourth.geometry()).second - 1;
                QVERIFY2(gap >= 5,
                    qPrintable(QStringLiteral("%1 %2: %3 px apart")
                                   .arg(fourth.text(), fifth.text())
                                   .arg(gap)));
                ++rowsChecked;
            }
        }
        QCOMPARE(rowsChecked, 6);
    }

    void selectedBorderIsBlack_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QColor>("text");
        QTest::newRow("Sunday, red") << 8 << QColor(255, 0, 0); // 2002/11/03
        QTest::newRow("Saturday, blue") << 14 << QColor(0, 0, 255); // 2002/11/09
        QTest::newRow("weekday, black") << 12 << QColor(0, 0, 0); // 2002/11/07
    }
    void selectedBorderIsBlack()
    {
        QFETCH(int, cell);
        QFETCH(QColor, text);
        MainWindowFixture f;
        QVERIFY(f.start());
        const GridCellProbe selected = f.cell(cell);
        f.click(selected);
        QCOMPARE(f.borderedCells(), QList<int> { cell });
        QCOMPARE(selected.textColour(), text);
        const QImage picture = f.grid()->grab().toImage();
        const QRect box = selected.geometry();
        for (const QPoint edge :
            { QPoint(box.left(), box.center().y()), QPoint(box.right(), box.center().y()),
                QPoint(box.center().x(), box.top()), QPoint(box.center().x(), box.bottom()) })
            QCOMPARE(QColor(picture.pixel(edge)), QColor(Qt::black));
    }
};

QTEST_MAIN(tst_frmmain_grid)
#include "tst_frmmain_grid.moc"
