#include "ui/main/MainWindowFixture.h"

#include "storage/MonthFileTools.h"
#include "ui/search/SearchResultModel.h"
#include "ui/search/frmsearch.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The search window opened from the main window's menu, as the user opens it.
frmsearch *openSearch(MainWindowFixture &f)
{
    f.trigger(u"mnufind"_s);
    frmsearch *window = f.window().findChild<frmsearch *>(u"frmsearch"_s);
    if (window && !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

template <typename Widget> Widget *part(frmsearch *window, const QString &name)
{
    return window->findChild<Widget *>(name);
}

// Types into the search box: Japanese arrives as the input method's committed text.
void typeSearch(frmsearch *window, const QString &text)
{
    QLineEdit *box = part<QLineEdit>(window, u"txtsearch"_s);
    box->setFocus();
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(box, &event);
}

QStringList rowsOf(frmsearch *window)
{
    QStringList rows;
    const QAbstractItemModel *model = part<QListView>(window, u"lstfound"_s)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        rows.append(model->index(row, 0).data().toString());
    return rows;
}

QString countOf(frmsearch *window)
{
    return part<QLabel>(window, u"lblcount"_s)->text();
}

// A diary of four entries over three months, two of them about Hakone.
void storeDiary(MainWindowFixture &f)
{
    f.storeRow(QDate(2001, 3, 15), u"朝は雨。\r\n午後から箱根湯本へ。"_s);
    f.storeRow(QDate(2002, 10, 12), u"ハコネの写真を整理した"_s);
    f.storeRow(QDate(2002, 11, 20), u"友達と箱根の話をした"_s);
    f.storeRow(QDate(2002, 11, 1), u"何もない日"_s);
}

} // namespace

class tst_frmsearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void menuOpensOneSearchWindow()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        const QList<QAction *> menus = f.window().menuBar()->actions();
        QCOMPARE(menus.size(), 4);
        QCOMPARE(menus.at(1)->objectName(), u"mnusettei"_s);
        QCOMPARE(menus.at(2)->text(), u"検索"_s);
        QAction *item = f.window().findChild<QAction *>(u"mnufind"_s);
        QCOMPARE(item->text(), u"日記を検索…"_s);
        QCOMPARE(item->shortcut(), QKeySequence(u"Ctrl+F"_s));

        frmsearch *window = openSearch(f);
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), u"日記を検索"_s);
        f.trigger(u"mnufind"_s);
        QCOMPARE(f.window().findChildren<frmsearch *>().size(), 1);
        // Opening it saves nothing.
        QVERIFY(!f.storedRow(QDate(2002, 11, 5)));
    }

    void typingShowsWhatWasFoundNewestFirst()
    {
        MainWindowFixture f;
        storeDiary(f);
        QVERIFY(f.start());
        frmsearch *window = openSearch(f);
        typeSearch(window, u"箱根"_s);
        QTRY_COMPARE(countOf(window), u"4件中 2件"_s);
        QCOMPARE(rowsOf(window),
            QStringList({ u"2002/11/20(水)  友達と箱根の話をした"_s,
                u"2001/03/15(木)  午後から箱根湯本へ。"_s }));
        const QModelIndex first = part<QListView>(window, u"lstfound"_s)->model()->index(1, 0);
        QCOMPARE(first.data(SearchResultModel::MarksRole).value<QList<QPoint>>(),
            QList<QPoint> { QPoint(4, 2) });
        QVERIFY(part<QLabel>(window, u"lblunread"_s)->isHidden());

        // A search of blanks shows nothing and no count.
        part<QLineEdit>(window, u"txtsearch"_s)->setText(u" 　 "_s);
        QTRY_VERIFY(rowsOf(window).isEmpty());
        QCOMPARE(countOf(window), QString());
    }

    // A found day that is a solar term or 雑節 shows it after the date; other days show none.
    void seasonalDayFollowsTheDate()
    {
        MainWindowFixture f;
        f.storeRow(QDate(2019, 12, 22), u"柚子湯に入った"_s);
        f.storeRow(QDate(2019, 12, 23), u"柚子をもらった"_s);
        f.storeRow(QDate(2021, 2, 2), u"柚子茶と豆まき"_s);
        QVERIFY(f.start());
        frmsearch *window = openSearch(f);
        typeSearch(window, u"柚子"_s);
        QTRY_COMPARE(countOf(window), u"3件中 3件"_s);
        QCOMPARE(rowsOf(window),
            QStringList({ u"2021/02/02(火)　節分  柚子茶と豆まき"_s,
                u"2019/12/23(月)  柚子をもらった"_s, u"2019/12/22(日)　冬至  柚子湯に入った"_s }));
        const QModelIndex top = part<QListView>(window, u"lstfound"_s)->model()->index(0, 0);
        QCOMPARE(top.data(SearchResultModel::MarksRole).value<QList<QPoint>>(),
            QList<QPoint> { QPoint(0, 2) });
    }

    void unreadableMonthNamedAtTheFoot()
    {
        MainWindowFixture f;
        storeDiary(f);
        f.t.programFolder.write(u"nikki/200304.mdb"_s, MonthFileTools::notADatabase());
        f.t.programFolder.write(u"nikki/199912.mdb"_s, MonthFileTools::notADatabase());
        QVERIFY(f.start());
        frmsearch *window = openSearch(f);
        typeSearch(window, u"箱根"_s);
        QTRY_COMPARE(countOf(window), u"4件中 2件"_s);
        QLabel *unread = part<QLabel>(window, u"lblunread"_s);
        QVERIFY(unread->isVisible());
        QCOMPARE(unread->text(), u"読めなかった月: 2003/04、1999/12"_s);
        QCOMPARE(f.t.programFolder.read(u"nikki/200304.mdb"_s), MonthFileTools::notADatabase());
    }

    void activatingARowShowsTheDay_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("text");
        // 20 November 2002 is in the selected month: no refill. 15 March 2001 is a Thursday:
        // March 2001 starts on a Thursday, cell 5, so the 15th is cell 19.
        QTest::newRow("selected month, Enter")
            << 0 << false << u"2002/11/20"_s << u"2002年11月"_s << 25 << u"友達と箱根の話をした"_s;
        QTest::newRow("other month, double-click") << 1 << true << u"2001/03/15"_s << u"2001年3月"_s
                                                   << 19 << u"朝は雨。\n午後から箱根湯本へ。"_s;
    }
    void activatingARowShowsTheDay()
    {
        QFETCH(int, row);
        QFETCH(bool, doubleClick);
        QFETCH(QString, date);
        QFETCH(QString, heading);
        QFETCH(int, cell);
        QFETCH(QString, text);
        MainWindowFixture f;
        storeDiary(f);
        QVERIFY(f.start());
        f.type(u"書きかけ"_s);
        frmsearch *window = openSearch(f);
        typeSearch(window, u"箱根"_s);
        QTRY_COMPARE(rowsOf(window).size(), 2);

        QListView *list = part<QListView>(window, u"lstfound"_s);
        const QModelIndex index = list->model()->index(row, 0);
        list->setFocus();
        list->setCurrentIndex(index);
        if (doubleClick) {
            const QPoint at = list->visualRect(index).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        } else {
            QTest::keyClick(list, Qt::Key_Return);
        }

        // The entry being written was saved before the move.
        QCOMPARE(f.storedRow(QDate(2002, 11, 5)), u"書きかけ"_s);
        QCOMPARE(f.label(u"lbldat"_s)->text(), date);
        QCOMPARE(f.heading(0), heading);
        QCOMPARE(f.borderedCells(), QList<int> { cell });
        QCOMPARE(f.selectedCell(), cell);
        QCOMPARE(f.text()->toPlainText(), text);
        QCOMPARE(f.text()->textCursor().selectedText(), u"箱根"_s);
        QVERIFY(window->isVisible());
        QVERIFY(f.t.dialogs.messages.isEmpty());
    }

    void selectsTheMatchAsWritten()
    {
        // Found through folding: the selection covers the characters as they were written.
        MainWindowFixture f;
        f.storeRow(QDate(2002, 11, 2), u"今日はﾊﾟﾝとＡＢＣ"_s);
        QVERIFY(f.start());
        frmsearch *window = openSearch(f);
        part<QLineEdit>(window, u"txtsearch"_s)->setText(u"abc パン"_s);
        QTRY_COMPARE(rowsOf(window).size(), 1);
        QListView *list = part<QListView>(window, u"lstfound"_s);
        list->setCurrentIndex(list->model()->index(0, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(f.label(u"lbldat"_s)->text(), u"2002/11/02"_s);
        QCOMPARE(f.text()->textCursor().selectedText(), u"ﾊﾟﾝ"_s);
    }

    void kanaOptionIsRemembered()
    {
        MainWindowFixture f;
        storeDiary(f);
        QVERIFY(f.start());
        frmsearch *window = openSearch(f);
        QCheckBox *kana = part<QCheckBox>(window, u"chkkana"_s);
        QCOMPARE(kana->text(), u"ひらがなとカタカナを区別しない"_s);
        QVERIFY(!kana->isChecked());
        typeSearch(window, u"はこね"_s);
        QTRY_COMPARE(countOf(window), u"4件中 0件"_s);

        // On its box: the check box is as wide as the window, its text is not.
        QTest::mouseClick(kana, Qt::LeftButton, {}, QPoint(6, kana->height() / 2));
        QTRY_COMPARE(countOf(window), u"4件中 1件"_s);
        QCOMPARE(rowsOf(window), QStringList { u"2002/10/12(土)  ハコネの写真を整理した"_s });
        QCOMPARE(f.t.settings.iniread(u"search"_s, u"kana"_s), u"True"_s);

        window->close();
        QTRY_VERIFY(!f.window().findChild<frmsearch *>());
        frmsearch *again = openSearch(f);
        QVERIFY(part<QCheckBox>(again, u"chkkana"_s)->isChecked());
    }

    void escapeClosesTheWindow()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        frmsearch *window = openSearch(f);
        QTest::keyClick(part<QLineEdit>(window, u"txtsearch"_s), Qt::Key_Escape);
        QTRY_VERIFY(!f.window().findChild<frmsearch *>());
        QVERIFY(f.window().isVisible());
    }
};

QTEST_MAIN(tst_frmsearch)
#include "tst_frmsearch.moc"
