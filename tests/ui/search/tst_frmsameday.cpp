#include "ui/main/MainWindowFixture.h"

#include "ui/place/WindowPlace.h"
#include "ui/search/frmsameday.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The window opened from the main window's menu, as the user opens it.
frmsameday *openSameDay(MainWindowFixture &f)
{
    f.trigger(u"mnusameday"_s);
    auto *window = f.window().findChild<frmsameday *>(u"frmsameday"_s);
    if (window && !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

QListWidget *listOf(frmsameday *window)
{
    return window->findChild<QListWidget *>(u"lstyears"_s);
}

QStringList rowsOf(frmsameday *window)
{
    QStringList rows;
    for (int row = 0; row < listOf(window)->count(); ++row)
        rows.append(listOf(window)->item(row)->text());
    return rows;
}

// Five years of 5 November, one of them without an entry, and a 4 November.
void storeYears(MainWindowFixture &f)
{
    f.storeRow(QDate(2001, 11, 5), u"去年の今日\r\n寒かった"_s);
    f.storeRow(QDate(2000, 11, 5), u"二年前"_s);
    f.storeRow(QDate(1998, 11, 5), u"四年前"_s);
    f.storeRow(QDate(1997, 11, 5), u"五年前"_s);
    f.storeRow(QDate(2001, 11, 4), u"去年の四日"_s);
}

} // namespace

class tst_frmsameday : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void itemEndsTheSearchMenu()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        auto *menu = f.window().findChild<QMenu *>(u"mnusearch"_s);
        QAction *item = f.window().findChild<QAction *>(u"mnusameday"_s);
        QCOMPARE(menu->actions().last(), item);
        QCOMPARE(item->text(), u"過去の同じ日…"_s);
        QCOMPARE(item->shortcut(), QKeySequence(u"Ctrl+Shift+F"_s));
    }

    void listsEarlierYearsNewestFirst()
    {
        MainWindowFixture f;
        storeYears(f);
        QVERIFY(f.start());
        frmsameday *window = openSameDay(f);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), u"過去の同じ日"_s);
        QCOMPARE(window->findChild<QLabel *>(u"lbldate"_s)->text(), u"11月5日"_s);
        QCOMPARE(rowsOf(window),
            (QStringList { u"2001/11/05（月）　去年の今日 / 寒かった"_s,
                u"2000/11/05（日）　二年前"_s, u"1998/11/05（木）　四年前"_s,
                u"1997/11/05（水）　五年前"_s }));
        QVERIFY(!window->findChild<QLabel *>(u"lblnone"_s)->isVisible());
        // The menu again brings the same window.
        QCOMPARE(openSameDay(f), window);
    }

    void followsTheSelection()
    {
        MainWindowFixture f;
        storeYears(f);
        QVERIFY(f.start());
        frmsameday *window = openSameDay(f);
        QVERIFY(window);
        f.click(f.cell(9)); // 4 November 2002
        QCOMPARE(rowsOf(window), (QStringList { u"2001/11/04（日）　去年の四日"_s }));
        f.click(f.cell(10)); // 5 November 2002 again
        QCOMPARE(rowsOf(window).size(), 4);
        // The keys of the main window, typed there.
        f.window().activateWindow();
        QTRY_VERIFY(f.window().isActiveWindow());
        QTest::keyClick(f.text(), Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(f.label(u"lbldat"_s)->text(), u"2002/11/06"_s);
        QVERIFY(rowsOf(window).isEmpty());
        QVERIFY(window->findChild<QLabel *>(u"lblnone"_s)->isVisible());
    }

    void leapDayListsThe28thOfOtherYears()
    {
        MainWindowFixture f(QDateTime(QDate(2004, 2, 29), QTime(9, 0)));
        f.storeRow(QDate(2003, 2, 28), u"二十八日"_s);
        f.storeRow(QDate(2000, 2, 29), u"閏日"_s);
        f.storeRow(QDate(2000, 2, 28), u"閏年の二十八日"_s);
        QVERIFY(f.start());
        frmsameday *window = openSameDay(f);
        QVERIFY(window);
        QCOMPARE(window->findChild<QLabel *>(u"lbldate"_s)->text(), u"2月29日"_s);
        QCOMPARE(rowsOf(window),
            (QStringList { u"2003/02/28（金）　二十八日"_s, u"2000/02/29（火）　閏日"_s }));
    }

    void activatedRowMovesThere()
    {
        MainWindowFixture f;
        storeYears(f);
        QVERIFY(f.start());
        f.type(u"今日の分"_s);
        frmsameday *window = openSameDay(f);
        QVERIFY(window);
        QListWidget *list = listOf(window);
        list->setFocus();
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(f.label(u"lbldat"_s)->text(), u"2000/11/05"_s);
        QCOMPARE(f.heading(0), u"2000年11月"_s);
        QCOMPARE(f.text()->toPlainText(), u"二年前"_s);
        // Left as every date action leaves a day: saved.
        QCOMPARE(f.storedRow(QDate(2002, 11, 5)), std::optional<QString>(u"今日の分"_s));
        // It follows the move: now the years before 2000.
        QCOMPARE(rowsOf(window),
            (QStringList { u"1998/11/05（木）　四年前"_s, u"1997/11/05（水）　五年前"_s }));
    }

    void escapeCloses()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        QPointer<frmsameday> window = openSameDay(f);
        QVERIFY(window);
        QTest::keyClick(listOf(window), Qt::Key_Escape);
        QTRY_VERIFY(!window);
    }

    void opensBesideTheMainWindowAndKeepsItsPlace()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        // The offscreen screen (800 x 800) has room below the window at its top left corner.
        f.window().move(0, 0);
        QTRY_COMPARE(f.window().pos(), QPoint(0, 0));
        QPointer<frmsameday> window = openSameDay(f);
        QVERIFY(window);
        QVERIFY(!window->frameGeometry().intersects(f.window().frameGeometry()));

        const QPoint moved(30, 40);
        window->move(moved);
        QTRY_COMPARE(window->pos(), moved);
        const QRect placed = window->geometry();
        window->close();
        QTRY_VERIFY(!window);
        QVERIFY(!f.t.settings.iniread(WindowPlace::section(), u"frmsameday"_s).isEmpty());
        window = openSameDay(f);
        QVERIFY(window);
        QCOMPARE(window->geometry(), placed);
    }
};

QTEST_MAIN(tst_frmsameday)
#include "tst_frmsameday.moc"
