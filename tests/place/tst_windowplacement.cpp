/*
 * Checks how a window's place is read and written as text, fitted to a screen, matched to one of
 * several screens and set beside an owner window. Except for the screen choice, each test is a
 * table: Qt Test runs the _data slot, then the slot of the same name once per row. The expected
 * rectangles are plain arithmetic on the screen's edges, so a changed gap or order of preference
 * shows as a failing row.
 */
#include "place/WindowPlacement.h"

#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(std::optional<WindowPlacement>)

// The rules that bring a kept window place back onto the screens of this run.
class tst_windowplacement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void text_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<WindowPlacement>>("placement");
        QTest::newRow("normal") << "10,20,676,418"
                                << std::optional(
                                       WindowPlacement { QRect(10, 20, 676, 418), false });
        QTest::newRow("maximised")
            << "-5,0,900,700,max"
            << std::optional(WindowPlacement { QRect(-5, 0, 900, 700), true });
        QTest::newRow("blanks around numbers")
            << " 1, 2 ,3,4" << std::optional(WindowPlacement { QRect(1, 2, 3, 4), false });
        QTest::newRow("empty") << "" << std::optional<WindowPlacement>();
        QTest::newRow("three numbers") << "1,2,3" << std::optional<WindowPlacement>();
        QTest::newRow("not a number") << "1,2,x,4" << std::optional<WindowPlacement>();
        // A size must be positive, so zero is refused like the negative height below, while a
        // negative position is fine, as "-5,0,900,700,max" shows.
        QTest::newRow("no width") << "1,2,0,4" << std::optional<WindowPlacement>();
        QTest::newRow("negative height") << "1,2,3,-4" << std::optional<WindowPlacement>();
        QTest::newRow("unknown fifth") << "1,2,3,4,min" << std::optional<WindowPlacement>();
    }
    void text()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<WindowPlacement>, placement);
        QCOMPARE(WindowPlacement::fromText(text), placement);
        // What is written reads back as it was.
        if (placement)
            QCOMPARE(WindowPlacement::fromText(placement->toText()), placement);
    }

    void fitted_data()
    {
        QTest::addColumn<QRect>("kept");
        QTest::addColumn<QRect>("fitted");
        // The screen is 1024 x 768 with a panel of 32 at its top.
        QTest::newRow("on screen stays") << QRect(100, 100, 800, 500) << QRect(100, 100, 800, 500);
        QTest::newRow("larger than the screen shrinks")
            << QRect(0, 0, 1920, 1200) << QRect(0, 32, 1024, 736);
        // The size is kept and only the position gives: 900 + 700 passes the right edge at 1024,
        // so x becomes 1024 - 700 = 324.
        QTest::newRow("off to the right moves in")
            << QRect(900, 100, 700, 500) << QRect(324, 100, 700, 500);
        QTest::newRow("under the panel moves down")
            << QRect(10, 0, 700, 500) << QRect(10, 32, 700, 500);
        // The usable area ends at 32 + 736 = 768, so y becomes 768 - 500 = 268, and x rises from
        // -300 to 0.
        QTest::newRow("off the left and bottom")
            << QRect(-300, 600, 700, 500) << QRect(0, 268, 700, 500);
        QTest::newRow("smaller than the least grows")
            << QRect(50, 50, 300, 200) << QRect(50, 50, 676, 418);
    }
    void fitted()
    {
        QFETCH(QRect, kept);
        QFETCH(QRect, fitted);
        QCOMPARE(WindowPlacement::fitted(kept, QSize(676, 418), QRect(0, 32, 1024, 736)), fitted);
    }

    void screenOf()
    {
        const QList<QRect> screens { QRect(0, 0, 1024, 768), QRect(1024, 0, 1920, 1080) };
        QCOMPARE(WindowPlacement::screenOf(QRect(10, 10, 100, 100), screens), screens[0]);
        QCOMPARE(WindowPlacement::screenOf(QRect(1100, 10, 100, 100), screens), screens[1]);
        // Across both: the one holding most of it.
        QCOMPARE(WindowPlacement::screenOf(QRect(1000, 10, 300, 100), screens), screens[1]);
        // A screen that is gone (the window was on a third one).
        QCOMPARE(
            WindowPlacement::screenOf(QRect(3000, 10, 300, 100), screens), std::optional<QRect>());
    }

    void beside_data()
    {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QRect>("placed");
        // A gap of 8 is left: 100 + 400 + 8 = 508, and 508 + 300 still fits in 1024.
        QTest::newRow("room on the right")
            << QRect(100, 100, 400, 300) << QRect(508, 100, 300, 200);
        // The right would need 908 + 300 = 1208, so the left is taken: 500 - 8 - 300 = 192.
        QTest::newRow("room on the left only")
            << QRect(500, 100, 400, 300) << QRect(192, 100, 300, 200);
        QTest::newRow("room below only") << QRect(200, 50, 700, 300) << QRect(200, 358, 300, 200);
        // Below would end at 708 + 200 = 908, past 768, so y is 400 - 8 - 200 = 192.
        QTest::newRow("room above only") << QRect(200, 400, 700, 300) << QRect(200, 192, 300, 200);
        // A maximised owner: nowhere beside it; the window stays on screen.
        QTest::newRow("no room anywhere") << QRect(0, 0, 1024, 768) << QRect(724, 0, 300, 200);
    }
    void beside()
    {
        QFETCH(QRect, owner);
        QFETCH(QRect, placed);
        const QRect screen(0, 0, 1024, 768);
        const QRect got = WindowPlacement::beside(owner, QSize(300, 200), screen);
        QCOMPARE(got, placed);
        QVERIFY(screen.contains(got));
        // An owner that fills the screen cannot be kept clear of, so only the other rows demand no
        // overlap.
        if (owner != screen)
            QVERIFY(!got.intersects(owner));
    }
};

QTEST_APPLESS_MAIN(tst_windowplacement)
#include "tst_windowplacement.moc"
