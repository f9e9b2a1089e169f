/*
 * Exercises the main diary window: its frame, controls, fonts and menus, the two-month day grid,
 * and how today's entry is read at start-up and stored on close. A test builds its own
 * MainWindowFixture, puts rows, settings or month files in place, and then starts the window,
 * because loading is what reads them. Expected values assume a clock at 5 November 2002 unless a
 * test passes another time. Two helpers call SQLite directly, so month files can be made and
 * inspected without the program's own storage code.
 */
#include "MainWindowFixture.h"

#include "monthsource/DateSteps.h"
#include "ui/main/DayGridView.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <sqlite3.h>

namespace {

// A database file made with SQLite itself: sql run on a new file at path.
void makeDatabase(const QString &path, const char *sql)
{
    // A file left at this path would be opened, not replaced, and CREATE TABLE could fail on it.
    // sqlite3_open makes the file but not its folder, which the caller must have made.
    QFile::remove(path);
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Returns -1 when the file cannot be opened or read, so a missing file is not mistaken for an
// unmarked one, whose version is 0. Opening read-only also keeps the probe from creating the file
// it looks for.
int userVersion(const QString &path)
{
    sqlite3 *db = nullptr;
    int version = -1;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            version = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    // SQLite can hand back a handle even when opening fails, so the close stands outside the if.
    sqlite3_close(db);
    return version;
}

// One stored entry, for 5 November 2002. No user_version is set, so a file made from this reads 0
// until something records the month in it.
const char *const MonthWithRow = "CREATE TABLE nikki (ymd TEXT NOT NULL, bunsho TEXT);"
                                 "CREATE UNIQUE INDEX NewIndex ON nikki(ymd);"
                                 "INSERT INTO nikki VALUES ('2002/11/05', '保存してある日記');";

} // namespace

// QTest runs the private slots in turn. A slot whose name ends in _data supplies rows to its
// namesake, so controls() runs once per row, with a new window each time.
class tst_frmmain_window : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowFrame()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        frmmain &w = f.window();
        QCOMPARE(w.windowTitle(), QStringLiteral("Pagelark日記"));
        // It opens at its documented size, which is also its least; it may grow and be maximised.
        QVERIFY(w.windowFlags() & Qt::WindowMaximizeButtonHint);
        QCOMPARE(w.minimumSize(), w.size());
        // The documented client area 10140 x 5955 twips lies below the menu bar.
        QCOMPARE(w.centralWidget()->size(), QSize(676, 397));
        // The size above follows from 15 twips to the pixel at 96 dpi: 10140 / 15 = 676 and 5955 /
        // 15 = 397.
        QCOMPARE(w.centralWidget()->y(), w.menuBar()->height());
        QCOMPARE(w.centralWidget()->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xFF));
        QVERIFY(!w.windowIcon().isNull());
    }

    // Rectangles are relative to the parent, so moving Frame1 would leave its children's rows
    // valid. An empty parent stands for the central widget. The caption is compared for QLabel
    // widgets and ignored for others.
    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::newRow("lbldat") << "lbldat"
                                << "" << QRect(8, 8, 153, 25) << "2002/11/05";
        QTest::newRow("Frame1") << "Frame1"
                                << "" << QRect(0, 32, 161, 193) << "";
        QTest::newRow("Frame2") << "Frame2"
                                << "" << QRect(0, 224, 161, 169) << "";
        QTest::newRow("txtbunmen") << "txtbunmen"
                                   << "" << QRect(168, 0, 505, 393) << "";
        QTest::newRow("lvlsuby") << "lvlsuby"
                                 << "Frame1" << QRect(8, 24, 19, 13) << "<<";
        QTest::newRow("lblsubmonth") << "lblsubmonth"
                                     << "Frame1" << QRect(41, 24, 22, 13) << "<";
        QTest::newRow("lbltoday") << "lbltoday"
                                  << "Frame1" << QRect(74, 24, 16, 13) << "■";
        QTest::newRow("lbladdmonth") << "lbladdmonth"
                                     << "Frame1" << QRect(101, 24, 22, 13) << ">";
        QTest::newRow("lbladdy") << "lbladdy"
                                 << "Frame1" << QRect(134, 24, 16, 13) << ">>";
        QTest::newRow("lblyoubi1") << "lblyoubi1"
                                   << "Frame1" << QRect(14, 60, 13, 16) << "日";
        QTest::newRow("lblyoubi7") << "lblyoubi7"
                                   << "Frame1" << QRect(137, 60, 13, 16) << "土";
        // Weekday labels in the lower frame count down from Sunday: Label12 is 日, Label9 is 水
        // three days later, Label6 is 土. The upper frame counts up from lblyoubi1.
        QTest::newRow("Label12") << "Label12"
                                 << "Frame2" << QRect(14, 36, 13, 16) << "日";
        QTest::newRow("Label9") << "Label9"
                                << "Frame2" << QRect(74, 36, 13, 16) << "水";
        QTest::newRow("Label6") << "Label6"
                                << "Frame2" << QRect(137, 36, 13, 16) << "土";
    }
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        MainWindowFixture f;
        QVERIFY(f.start());
        auto *widget = f.window().findChild<QWidget *>(name);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), geometry);
        if (parent.isEmpty())
            QCOMPARE(widget->parentWidget(), f.window().centralWidget());
        else
            QCOMPARE(widget->parentWidget()->objectName(), parent);
        if (auto *label = qobject_cast<QLabel *>(widget))
            QCOMPARE(label->text(), caption);
    }

    // The day cells (index 1..74) and the month headings (index 0 for lblyymm0, -1 for lblyymm1)
    // drawn by the grid, where they lie in their frames.
    void gridCellsAndHeadings_data()
    {
        // 1 November 2002 is a Friday and falls in cell 6, so day d is in cell d + 5: cell 10
        // holds the 5th, and cell 37 would be day 32 and is blank. December starts on a Sunday in
        // cell 38, so day d is in cell d + 37, and cell 74 is blank as well.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::newRow("lblyymm0") << 0 << "Frame1" << QRect(26, 39, 97, 19) << "2002年11月";
        QTest::newRow("lblyymm1") << -1 << "Frame2" << QRect(32, 16, 97, 19) << "2002年12月";
        QTest::newRow("lbldate1") << 1 << "Frame1" << QRect(11, 75, 19, 19) << "";
        QTest::newRow("lbldate10") << 10 << "Frame1" << QRect(53, 96, 19, 19) << "5";
        QTest::newRow("lbldate37") << 37 << "Frame1" << QRect(32, 171, 19, 19) << "";
        QTest::newRow("lbldate38") << 38 << "Frame2" << QRect(11, 51, 19, 19) << "1";
        // Columns do not keep one fixed step: they start at 11, 32 and 53, 21 apart, yet the
        // seventh is at 136, not 11 + 6 × 21 = 137. An expected rectangle can't be worked out from
        // its neighbours.
        QTest::newRow("lbldate44") << 44 << "Frame2" << QRect(136, 51, 19, 19) << "7";
        QTest::newRow("lbldate74") << 74 << "Frame2" << QRect(32, 144, 19, 19) << "";
    }
    void gridCellsAndHeadings()
    {
        QFETCH(int, index);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        MainWindowFixture f;
        QVERIFY(f.start());
        // Headings take 0 and -1 to share a table with cells, which start at 1. Negating gives the
        // heading number, so -1 becomes 1, the lower month.
        if (index <= 0) {
            QCOMPARE(f.headingGeometryInFrame(-index), geometry);
            QCOMPARE(f.heading(-index), caption);
            return;
        }
        const GridCellProbe cell = f.cell(index);
        QCOMPARE(cell.frameName(), parent);
        QCOMPARE(cell.geometryInFrame(), geometry);
        QCOMPARE(cell.text(), caption);
    }

    // QFontInfo tells which font was really matched, while font() tells what was asked for. The
    // family checks made through QFontInfo therefore need the IPA fonts installed on the machine.
    void coloursAndFonts()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        QCOMPARE(f.label("lblyoubi1")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(f.label("Label6")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(f.label("Label6")->font().pointSizeF(), 8.25);
        // The layout's faces ("ＭＳ 明朝", "ＭＳ ゴシック", "ＭＳ Ｐゴシック") are drawn in their
        // Linux stand-ins.
        QCOMPARE(QFontInfo(f.text()->font()).family(), QStringLiteral("IPAMincho"));
        QCOMPARE(f.text()->font().pointSizeF(), 11.25);
        QCOMPARE(QFontInfo(f.label("lbldat")->font()).family(), QStringLiteral("IPAGothic"));
        QCOMPARE(QFontInfo(f.grid()->headingFont()).family(), QStringLiteral("IPAPGothic"));
        QCOMPARE(f.cell(50).font().pointSizeF(), 9.75);
        QVERIFY(f.cell(50).font().bold());
        QVERIFY(f.text()->font().families().contains(QStringLiteral("IPAMincho")));
        QCOMPARE(f.text()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }

    void menus_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("caption");
        QTest::newRow("mnuopentemp") << "mnuopentemp"
                                     << "mnufile"
                                     << "テンプレート呼び出し";
        QTest::newRow("mnusavetemp") << "mnusavetemp"
                                     << "mnufile"
                                     << "テンプレート保存";
        QTest::newRow("mnuhtml") << "mnuhtml"
                                 << "mnufile"
                                 << "ｈｔｍｌ作成";
        QTest::newRow("mnuhtmupd") << "mnuhtmupd"
                                   << "mnufile"
                                   << "ホームページ更新記録作成";
        QTest::newRow("mnuabout") << "mnuabout"
                                  << "mnufile"
                                  << "バージョン情報";
        QTest::newRow("mnufont") << "mnufont"
                                 << "mnusettei"
                                 << "フォント";
        QTest::newRow("mnuporuka") << "mnuporuka"
                                   << "mnusettei"
                                   << "ぽるかのフォルダー指定";
    }
    // An action found by name could still be absent from its menu, so membership is checked too.
    // Menu names other than mnufile expect the title 設定; a third menu would need that choice
    // extended.
    void menus()
    {
        QFETCH(QString, name);
        QFETCH(QString, menu);
        QFETCH(QString, caption);
        MainWindowFixture f;
        QVERIFY(f.start());
        auto *owner = f.window().findChild<QMenu *>(menu);
        QVERIFY(owner);
        QCOMPARE(owner->title(),
            menu == "mnufile" ? QStringLiteral("ファイル") : QStringLiteral("設定"));
        auto *action = f.window().findChild<QAction *>(name);
        QVERIFY(action);
        QVERIFY(owner->actions().contains(action));
        QCOMPARE(action->text(), caption);
    }

    // Expected values come from GetMonth itself, so the loop proves that MonthData reaches the
    // right cells, not that the calendar data are right. The literal tooltip further down checks
    // the data for one day.
    void gridShowsTheComponentsMonths()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        MonthData november;
        MonthData december;
        f.t.months.GetMonth(2002, 11, november);
        f.t.months.GetMonth(2002, 12, december);
        const auto snapshot = [&f] {
            QStringList cells;
            for (int index = 1; index <= 74; ++index) {
                const GridCellProbe cell = f.cell(index);
                cells << cell.text() + '|' + cell.toolTip() + '|' + cell.textColour().name() + '|'
                        + QString::number(cell.bordered()) + '|' + cell.background().name();
            }
            return cells;
        };
        // A month takes 37 slots: up to six blanks before the 1st, plus 31 days. Slot k is cell k
        // + 1 in the upper month and k + 38 in the lower, so k = 36 reaches cells 37 and 74.
        for (int k = 0; k < 37; ++k) {
            for (const auto &[index, data] :
                { std::pair { k + 1, &november }, std::pair { k + 38, &december } }) {
                const GridCellProbe cell = f.cell(index);
                QCOMPARE(cell.text(), data->captions[k]);
                QCOMPARE(cell.toolTip(), data->tooltips[k]);
                const CellColour c = data->colours[k];
                QCOMPARE(cell.textColour(), QColor(c.red, c.green, c.blue));
                QVERIFY(cell.font().bold());
                QVERIFY(cell.isVisible());
            }
        }
        // A day of Japan's calendar shows its era year and solar term under the date
        // (1 December 2002 is a Sunday, in cell 38).
        QCOMPARE(f.cell(38 + 21).toolTip(), QStringLiteral("12月22日(日)\n平成14年　冬至"));
        // Filling the same month again gives the same grid.
        const QStringList before = snapshot();
        f.click(f.navigation("lbltoday"));
        QCOMPARE(snapshot(), before);
    }

    // Rows are stored before start(), which reads them. The row for 4 November would show up in
    // the box if the lookup took the wrong day.
    void loadShowsTodayAndItsEntry()
    {
        MainWindowFixture f;
        f.storeRow(QDate(2002, 11, 5), QStringLiteral("保存済み\r\n, \"二行目\""));
        f.storeRow(QDate(2002, 11, 4), QStringLiteral("前の日"));
        QVERIFY(f.start());
        // QPlainTextEdit holds a line break as a bare \n, so entryText() has to give back the
        // stored CRLF form, while toPlainText() shows the box's own.
        QCOMPARE(f.window().entryText(), QStringLiteral("保存済み\r\n, \"二行目\""));
        QCOMPARE(f.text()->toPlainText(), QStringLiteral("保存済み\n, \"二行目\""));
        QCOMPARE(f.label("lbldat")->text(), QStringLiteral("2002/11/05"));
        // 5 November 2002 is a Tuesday in the second row: cell 10, bordered and highlighted.
        QCOMPARE(f.borderedCells(), QList<int> { 10 });
        QVERIFY(f.cell(10).background().isValid());
        QCOMPARE(f.cell(10).background(), QColor(255, 255, 204));
        for (int index = 1; index <= 74; ++index)
            QCOMPARE(f.cell(index).background().isValid(), index == 10);
        QCOMPARE(f.selectedCell(), 10);
        QCOMPARE(DateSteps::monthKey(f.grid()->month(0)), QStringLiteral("200211"));
        QCOMPARE(DateSteps::monthKey(f.grid()->month(1)), QStringLiteral("200212"));
        QCOMPARE(QDir::toNativeSeparators(QDir::currentPath()), f.t.programFolder.path());
    }

    // Start-up shows today's entry without waiting for the compaction of its month file, which
    // follows the first paint.
    void existingMonthFileIsCompactedAfterTheFirstPaint()
    {
        // The window is built by hand instead of through f.start(), so that load() and show() are
        // separate steps and the file can be examined between them.
        MainWindowFixture f;
        const QString month = f.t.monthFiles.path(2002, 11);
        QVERIFY(QDir().mkpath(f.t.monthFiles.dataFolder()));
        // From before the month was recorded in the file: compacting records it.
        makeDatabase(month, MonthWithRow);
        QCOMPARE(userVersion(month), 0);

        frmmain window(f.services);
        QVERIFY(f.t.boundary.run(&window, [&] { window.load(); }));
        QCOMPARE(window.entryText(), QStringLiteral("保存してある日記"));
        QCOMPARE(userVersion(month), 0);
        window.show();
        // Compaction needs the event loop, so the check is repeated while events run, until the
        // version becomes 2002 × 100 + 11 = 200211 or the time limit passes.
        QTRY_COMPARE(userVersion(month), 200211);
        QCOMPARE(f.t.dialogs.messages, QStringList());
    }

    // A month file that holds nothing yet (no table) while a compaction's work copy of it was left:
    // the copy is restored before the entry is read, so the box shows the stored entry.
    void leftoverCopyIsRestoredBeforeTheEntryIsRead()
    {
        MainWindowFixture f;
        QVERIFY(QDir().mkpath(f.t.monthFiles.dataFolder()));
        // Setting user_version makes SQLite write its header page. With nothing written the file
        // would stay at zero bytes, and the case wanted is a file that has content but no table.
        makeDatabase(f.t.monthFiles.path(2002, 11), "PRAGMA user_version = 7;");
        QVERIFY(QFileInfo(f.t.monthFiles.path(2002, 11)).size() > 0);
        makeDatabase(f.t.monthFiles.workFile(),
            (QByteArray(MonthWithRow) + "PRAGMA user_version = 200211;").constData());

        QVERIFY(f.start());
        QCOMPARE(f.window().entryText(), QStringLiteral("保存してある日記"));
    }

    // The clock is in a month that has no file yet. Loading must make the file but add no row:
    // storedRow() gives an empty optional, which is not the same as a row with empty text.
    void loadCreatesTodaysMonthFile()
    {
        MainWindowFixture f(QDateTime(QDate(2003, 1, 20), QTime(12, 0)));
        QVERIFY(f.start());
        QVERIFY(f.t.programFolder.exists(QStringLiteral("nikki/200301.mdb")));
        QVERIFY(!f.storedRow(QDate(2003, 1, 20)).has_value());
        QCOMPARE(f.window().entryText(), QString());
        // Today's text goes into that file.
        f.type(QStringLiteral("一月二十日"));
        QVERIFY(f.window().close());
        QCOMPARE(
            f.storedRow(QDate(2003, 1, 20)), std::optional<QString>(QStringLiteral("一月二十日")));
    }

    // The template exists and the settings name it, so it could be inserted; a day with nothing
    // stored must still open empty.
    void loadNeverInsertsTheDefaultTemplate()
    {
        MainWindowFixture f;
        f.t.programFolder.write(QStringLiteral("temprate/std.tpr"), "天気:\r\n");
        QVERIFY(f.t.settings.iniwrite(
                    "temprate", "file", f.t.programFolder.filePath("temprate/std.tpr"))
            != 0);
        QVERIFY(f.start());
        QCOMPARE(f.window().entryText(), QString());
    }

    // Closing alone stores the text, without a separate save or a message. The \n typed in the box
    // reaches the database as \r\n.
    void closeStoresTheTypedText()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        f.type(QStringLiteral("閉じる前に\n書いた"));
        QVERIFY(f.window().close());
        QCOMPARE(f.storedRow(QDate(2002, 11, 5)),
            std::optional<QString>(QStringLiteral("閉じる前に\r\n書いた")));
        QVERIFY(f.t.dialogs.messages.isEmpty());
    }

    // Cell 20 is 15 November (20 - 5). A press emits nothing, the release emits dayClicked once
    // with that date, and a right click leaves the count at 1.
    void cellClicksNeedPressAndReleaseOverTheCell()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        const GridCellProbe cell = f.cell(20);
        QSignalSpy clicks(f.grid(), &DayGridView::dayClicked);
        QTest::mousePress(cell.target(), Qt::LeftButton, {}, cell.centre());
        QCOMPARE(clicks.count(), 0);
        QTest::mouseRelease(cell.target(), Qt::LeftButton, {}, cell.centre());
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0).at(0).toDate(), QDate(2002, 11, 15));
        QTest::mouseClick(cell.target(), Qt::RightButton, {}, cell.centre());
        QCOMPARE(clicks.count(), 1);
    }
};

QTEST_MAIN(tst_frmmain_window)
#include "tst_frmmain_window.moc"
