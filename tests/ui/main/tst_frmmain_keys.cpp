/*
 * Sends Alt key combinations to the entry box and checks the full effect of a move: the date
 * label, the months the grid shows, the bordered cell, the saved text of the day left and the
 * loaded text of the day reached. Rows are stored before the window starts, and text is typed only
 * once the window is on the starting day, so it belongs to that day. Further tests cover the
 * default template, the menu that lists the keys, and a menu item triggered without its key.
 */
#include "MainWindowFixture.h"

#include "storage/DateKey.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Separators are left out, so the expected lists name only real items and do not depend on how the
// menu is grouped.
QStringList captions(const QList<QAction *> &actions)
{
    QStringList texts;
    for (const QAction *action : actions) {
        if (!action->isSeparator())
            texts.append(action->text());
    }
    return texts;
}

} // namespace

// Moving between days from the keyboard: each key is a date action, from the entry box.
class tst_frmmain_keys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keyMovesAsAClick_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("first"); // the month shown first afterwards
        using D = QDate;
        // The grid shows two months at a time, and this is the heading of the first one. It
        // changes only when the target day lies in neither month shown.
        const QString nov = QStringLiteral("2002年11月");
        QTest::newRow("Alt+Left") << D(2002, 11, 5) << int(Qt::Key_Left) << D(2002, 11, 4) << nov;
        QTest::newRow("Alt+Right") << D(2002, 11, 5) << int(Qt::Key_Right) << D(2002, 11, 6) << nov;
        QTest::newRow("Alt+Up") << D(2002, 11, 13) << int(Qt::Key_Up) << D(2002, 11, 6) << nov;
        QTest::newRow("Alt+Down") << D(2002, 11, 5) << int(Qt::Key_Down) << D(2002, 11, 12) << nov;
        // Into a month not shown: the grid shows it first.
        QTest::newRow("Alt+Left over a month's start")
            << D(2002, 11, 1) << int(Qt::Key_Left) << D(2002, 10, 31) << "2002年10月";
        QTest::newRow("Alt+Up over a year's start")
            << D(2003, 1, 3) << int(Qt::Key_Up) << D(2002, 12, 27) << "2002年12月";
        // Into the second month shown: its cell, the grid as it is, as a click there.
        QTest::newRow("Alt+Right into the second month")
            << D(2002, 11, 30) << int(Qt::Key_Right) << D(2002, 12, 1) << nov;
        QTest::newRow("Alt+Right over a year's end")
            << D(2002, 12, 31) << int(Qt::Key_Right) << D(2003, 1, 1) << "2002年12月";
        QTest::newRow("Alt+Down over a year's end")
            << D(2002, 12, 28) << int(Qt::Key_Down) << D(2003, 1, 4) << "2002年12月";
        QTest::newRow("Alt+Right onto a leap day")
            << D(2004, 2, 28) << int(Qt::Key_Right) << D(2004, 2, 29) << "2004年2月";
        // March 2004 is already the second month shown, so February stays first.
        QTest::newRow("Alt+Right after a leap day")
            << D(2004, 2, 29) << int(Qt::Key_Right) << D(2004, 3, 1) << "2004年2月";
        QTest::newRow("Alt+Right without a leap day")
            << D(2003, 2, 28) << int(Qt::Key_Right) << D(2003, 3, 1) << "2003年2月";
        // Seven days back from 3 March lands on the 25th because February 2004 has 29 days; in a
        // 28-day February it would be the 24th. The grid starts with March first, so it has to go
        // back a month.
        QTest::newRow("Alt+Up over a leap day")
            << D(2004, 3, 3) << int(Qt::Key_Up) << D(2004, 2, 25) << "2004年2月";
        // The month keys are "<" and ">": the first day of the month.
        QTest::newRow("Alt+PgUp") << D(2003, 1, 15) << int(Qt::Key_PageUp) << D(2002, 12, 1)
                                  << "2002年12月";
        QTest::newRow("Alt+PgDn") << D(2002, 12, 15) << int(Qt::Key_PageDown) << D(2003, 1, 1)
                                  << "2003年1月";
        // Goes to today, which is 5 November 2002 in the fixture, however far away the starting
        // day is.
        QTest::newRow("Alt+Home") << D(2004, 2, 29) << int(Qt::Key_Home) << D(2002, 11, 5) << nov;
    }
    void keyMovesAsAClick()
    {
        QFETCH(QDate, from);
        QFETCH(int, key);
        QFETCH(QDate, to);
        QFETCH(QString, first);
        MainWindowFixture f;
        // Gives the target day a text of its own, so the box can be checked for having loaded that
        // day rather than just being emptied.
        f.storeRow(to, QStringLiteral("その日の日記"));
        QVERIFY(f.start());
        f.window().moveTo(from);
        QCOMPARE(f.label("lbldat")->text(), dateKey(from));

        f.type(QStringLiteral("abc"));
        QVERIFY(f.text()->hasFocus());
        // Sent to the box itself while it has the focus, so the move has to win over the editor's
        // own handling of arrow, page and Home keys.
        QTest::keyClick(f.text(), Qt::Key(key), Qt::AltModifier);

        QCOMPARE(f.label("lbldat")->text(), dateKey(to));
        QCOMPARE(f.heading(0), first);
        // The day left was saved with what was typed, and the key typed nothing.
        QCOMPARE(f.storedRow(from), std::optional<QString>(QStringLiteral("abc")));
        QCOMPARE(f.text()->toPlainText(), QStringLiteral("その日の日記"));
        QCOMPARE(f.borderedCells().size(), 1);
        const int bordered = f.borderedCells().constFirst();
        // Cells 1 to 37 belong to the first month and those from 38 on to the second. Moving from
        // 30 November to 1 December 2002 borders cell 38, so frame is 1 and the second heading
        // must read 2002年12月.
        const int frame = bordered > 37 ? 1 : 0;
        QCOMPARE(f.cell(bordered).text(), QString::number(to.day()));
        QCOMPARE(f.heading(frame), QStringLiteral("%1年%2月").arg(to.year()).arg(to.month()));
        QVERIFY(f.text()->hasFocus());
    }

    void keyAppliesTheDefaultTemplate()
    {
        MainWindowFixture f;
        f.t.programFolder.write(QStringLiteral("temprate/day.tpr"), "天気:\r\n");
        // The setting holds the full path of the template file, not just its name.
        QVERIFY(f.t.settings.iniwrite(QStringLiteral("temprate"), QStringLiteral("file"),
            f.t.programFolder.filePath(QStringLiteral("temprate/day.tpr"))));
        f.storeRow(QDate(2002, 11, 7), QStringLiteral("書いた日"));
        QVERIFY(f.start());
        QTest::keyClick(f.text(), Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(f.label("lbldat")->text(), QStringLiteral("2002/11/06"));
        // Compared through entryText(), which gives the line break as CRLF; toPlainText() would
        // return a bare line feed.
        QCOMPARE(f.window().entryText(), QStringLiteral("天気:\r\n"));
        // A day with an entry never gets it.
        QTest::keyClick(f.text(), Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(f.window().entryText(), QStringLiteral("書いた日"));
        // The template inserted on the 6th and left untouched is that day's text now.
        QCOMPARE(
            f.storedRow(QDate(2002, 11, 6)), std::optional<QString>(QStringLiteral("天気:\r\n")));
    }

    void keysAreListedInTheirMenu()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        const QList<QAction *> menus = f.window().menuBar()->actions();
        // Takes the third and fourth menus, which fixes the place of 移動 directly after 検索.
        QCOMPARE(captions(menus).mid(2, 2),
            (QStringList { QStringLiteral("検索"), QStringLiteral("移動") }));
        auto *move = f.window().findChild<QMenu *>(QStringLiteral("mnuidou"));
        QVERIFY(move);
        QCOMPARE(captions(move->actions()),
            (QStringList { QStringLiteral("前の日"), QStringLiteral("次の日"),
                QStringLiteral("前の週"), QStringLiteral("次の週"), QStringLiteral("前の月"),
                QStringLiteral("次の月"), QStringLiteral("今日") }));
        QStringList keys;
        for (const QAction *action : move->actions()) {
            // PortableText keeps the expected strings the same on every platform and in every
            // language. The loop skips separators just as captions() does, so the keys line up one
            // by one with the captions checked above.
            if (!action->isSeparator())
                keys.append(action->shortcut().toString(QKeySequence::PortableText));
        }
        QCOMPARE(keys,
            (QStringList { "Alt+Left", "Alt+Right", "Alt+Up", "Alt+Down", "Alt+PgUp", "Alt+PgDown",
                "Alt+Home" }));
    }

    void menuItemMovesAsItsKey()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        f.type(QStringLiteral("x"));
        f.trigger(QStringLiteral("mnuprevweek"));
        // One week back from 5 November crosses into October, and the text typed on the 5th must
        // be saved on the way, as with the key.
        QCOMPARE(f.label("lbldat")->text(), QStringLiteral("2002/10/29"));
        QCOMPARE(f.storedRow(QDate(2002, 11, 5)), std::optional<QString>(QStringLiteral("x")));
    }
};

QTEST_MAIN(tst_frmmain_keys)
#include "tst_frmmain_keys.moc"
