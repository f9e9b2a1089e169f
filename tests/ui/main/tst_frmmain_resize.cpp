#include "MainWindowFixture.h"

#include "ui/place/WindowPlace.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

namespace {

// Every control of the window but the entry box, with its place in the window.
QMap<QString, QRect> fixedControls(const frmmain &window)
{
    QMap<QString, QRect> places;
    for (const QWidget *child : window.centralWidget()->findChildren<QWidget *>()) {
        if (child->objectName().isEmpty() || child->objectName() == QLatin1String("txtbunmen"))
            continue;
        if (child->parentWidget()
            && child->parentWidget()->objectName() == QLatin1String("txtbunmen"))
            continue;
        places.insert(child->objectName(), QRect(child->mapTo(&window, QPoint()), child->size()));
    }
    return places;
}

QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The window's frame, as the platform draws it (2 pixels on the offscreen one) may push it off
// by as much from where its client area was put.
constexpr int FrameSlack = 3;

bool centred(const QWidget &window)
{
    const QPoint offset = window.frameGeometry().center() - available().center();
    return qAbs(offset.x()) <= FrameSlack && qAbs(offset.y()) <= FrameSlack;
}

QString kept(const MainWindowFixture &f)
{
    return f.t.settings.iniread(WindowPlace::section(), QStringLiteral("frmmain"));
}

} // namespace

// The main window grows: the grid and its labels stay, the entry box takes the room, and the
// window's place and size are kept for the next start.
class tst_frmmain_resize : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstStartHasTheDocumentedSize()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        frmmain &w = f.window();
        QCOMPARE(w.centralWidget()->size(), QSize(676, 397));
        QCOMPARE(w.size(), QSize(676, 397 + w.menuBar()->height()));
        QCOMPARE(f.text()->geometry(), QRect(168, 0, 505, 393));
        QVERIFY(w.windowFlags() & Qt::WindowMaximizeButtonHint);
        // In the middle of the screen.
        QVERIFY(centred(w));
    }

    void entryBoxTakesTheRoom_data()
    {
        QTest::addColumn<QSize>("grow");
        QTest::newRow("wider") << QSize(120, 0);
        QTest::newRow("taller") << QSize(0, 90);
        QTest::newRow("both") << QSize(100, 150);
    }
    void entryBoxTakesTheRoom()
    {
        QFETCH(QSize, grow);
        MainWindowFixture f;
        QVERIFY(f.start());
        frmmain &w = f.window();
        const QMap<QString, QRect> before = fixedControls(w);
        QVERIFY(before.contains(QStringLiteral("daygrid")));
        w.resize(w.size() + grow);
        QTRY_COMPARE(f.text()->geometry(), QRect(168, 0, 505 + grow.width(), 393 + grow.height()));
        QCOMPARE(fixedControls(w), before);
    }

    void neverSmallerThanDocumented()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        frmmain &w = f.window();
        w.resize(300, 200);
        QTest::qWait(10);
        QCOMPARE(w.centralWidget()->size(), QSize(676, 397));
        QCOMPARE(f.text()->geometry(), QRect(168, 0, 505, 393));
    }

    void maximised()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        frmmain &w = f.window();
        const QMap<QString, QRect> before = fixedControls(w);
        w.showMaximized();
        QTRY_VERIFY(w.isMaximized());
        QTRY_COMPARE(w.frameGeometry(), available());
        const QSize client = w.centralWidget()->size();
        QCOMPARE(f.text()->geometry(), QRect(168, 0, client.width() - 171, client.height() - 4));
        QVERIFY(f.text()->width() > 505);
        QCOMPARE(fixedControls(w), before);
    }

    void placeKeptForTheNextStart()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        const QRect placed(40, 30, 760, 480);
        f.window().setGeometry(placed);
        QTRY_COMPARE(f.window().geometry(), placed);
        QVERIFY(f.window().close());
        QCOMPARE(kept(f), QStringLiteral("40,30,760,480"));

        f.destroyWindow();
        QVERIFY(f.start());
        QCOMPARE(f.window().geometry(), placed);
        QCOMPARE(f.text()->geometry(),
            QRect(168, 0, 505 + 84, 480 - f.window().menuBar()->height() - 4));
    }

    void maximisedKeptWithItsNormalPlace()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        const QRect placed(50, 60, 700, 450);
        f.window().setGeometry(placed);
        QTRY_COMPARE(f.window().geometry(), placed);
        f.window().showMaximized();
        QTRY_VERIFY(f.window().isMaximized());
        QVERIFY(f.window().close());
        QCOMPARE(kept(f), QStringLiteral("50,60,700,450,max"));

        f.destroyWindow();
        QVERIFY(f.start());
        QTRY_VERIFY(f.window().isMaximized());
        QTRY_COMPARE(f.window().frameGeometry(), available());
        f.window().showNormal();
        QTRY_COMPARE(f.window().geometry(), placed);
    }

    void keptPlaceBroughtOnScreen_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QRect>("expected"); // an empty rect: the first start's place
        const QRect screen = available();
        QTest::newRow("larger than the screen") << "0,0,4000,3000" << screen;
        QTest::newRow("on a screen that is gone")
            << "5000,40,700,450" << QRect(screen.right() + 1 - 700, 40, 700, 450);
        // Grown to the documented size where it was; the height depends on the menu bar's.
        QTest::newRow("smaller than documented") << "10,20,100,100" << QRect(10, 20, 676, 0);
        QTest::newRow("not a place") << "wide" << QRect();
        QTest::newRow("empty") << "" << QRect();
    }
    void keptPlaceBroughtOnScreen()
    {
        QFETCH(QString, stored);
        QFETCH(QRect, expected);
        MainWindowFixture f;
        QVERIFY(f.t.settings.iniwrite(WindowPlace::section(), QStringLiteral("frmmain"), stored));
        QVERIFY(f.start());
        frmmain &w = f.window();
        if (expected.isNull()) {
            QCOMPARE(w.centralWidget()->size(), QSize(676, 397));
            QVERIFY(centred(w));
        } else if (expected.height() == 0) {
            QCOMPARE(w.geometry().topLeft(), expected.topLeft());
            QCOMPARE(w.centralWidget()->size(), QSize(676, 397));
        } else {
            QCOMPARE(w.geometry().size(), expected.size());
            const QPoint offset = w.geometry().topLeft() - expected.topLeft();
            QVERIFY(qAbs(offset.x()) <= FrameSlack && qAbs(offset.y()) <= FrameSlack);
        }
    }
};

QTEST_MAIN(tst_frmmain_resize)
#include "tst_frmmain_resize.moc"
