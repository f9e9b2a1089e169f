/*
 * Opens other windows from the main window's menu items and checks when the day's typed text
 * reaches its stored row. Each test builds its own MainWindowFixture, starts it, triggers an item
 * by name and then looks for the window among the application's top-level widgets. The page tests
 * go on to fill in a file name and press the dialog's button, then read the row back. What a test
 * opens can outlive its fixture, so cleanup() removes it before the next test.
 */
#include "MainWindowFixture.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Hidden windows are left out, so a dialog that was closed but not yet deleted does not count. The
// list is empty when nothing matches: check size() before constFirst(), or use value(0), which
// then gives null.
QList<QWidget *> openWindows(const QString &name)
{
    QList<QWidget *> windows;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible())
            windows.append(window);
    }
    return windows;
}

} // namespace

class tst_frmmain_export : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after every test function and every data row, also when a check failed
    // and the function returned early.
    void cleanup()
    {
        // The dialogs have no owner: each test deletes what it opened. Deleting one window may
        // delete others it owns, so each is looked at only while it still exists.
        QList<QPointer<QWidget>> windows;
        for (QWidget *window : QApplication::topLevelWidgets())
            windows.append(window);
        for (const QPointer<QWidget> &window : windows) {
            // A window with a parent is left for that parent to delete, and a frmmain is never
            // deleted here.
            if (window && !window->parentWidget() && !qobject_cast<frmmain *>(window.data()))
                delete window.data();
        }
    }

    void pageItemsSaveBeforeTheirDialogOpens_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("ｈｔｍｌ作成") << "mnuhtml"
                                      << "frmhtml";
        QTest::newRow("ホームページ更新記録作成") << "mnuhtmupd"
                                                  << "frmhistory";
    }
    void pageItemsSaveBeforeTheirDialogOpens()
    {
        QFETCH(QString, item);
        QFETCH(QString, dialog);
        MainWindowFixture f;
        QVERIFY(f.start());
        f.type(QStringLiteral("最初"));
        f.trigger(item);
        // The row is read before anything in the dialog is pressed, so the item itself must have
        // saved.
        QCOMPARE(f.storedRow(QDate(2002, 11, 5)), std::optional<QString>(QStringLiteral("最初")));
        QCOMPARE(openWindows(dialog).size(), 1);
        QWidget *opened = openWindows(dialog).constFirst();
        QCOMPARE(opened->parentWidget(), nullptr);

        // A second use saves again and shows the same dialog.
        f.type(QStringLiteral("\n追加"));
        f.trigger(item);
        // The typed "\n" is stored as "\r\n".
        QCOMPARE(f.storedRow(QDate(2002, 11, 5)),
            std::optional<QString>(QStringLiteral("最初\r\n追加")));
        // Compares pointers, so a dialog that was closed and built again would fail here, as would
        // a second one.
        QCOMPARE(openWindows(dialog), QList<QWidget *> { opened });

        // The dialog stays open when the main window closes.
        QVERIFY(f.window().close());
        QCOMPARE(openWindows(dialog), QList<QWidget *> { opened });

        // Once closed it is gone, and the next use opens a new one.
        QPointer<QWidget> gone(opened);
        opened->close();
        // Keeps processing events while it waits, so the deletion may come after close() has
        // returned.
        QTRY_VERIFY(gone.isNull());
        // The closed main window still exists inside the fixture, so its menu item can be used
        // again.
        f.trigger(item);
        QCOMPARE(openWindows(dialog).size(), 1);
    }

    void aboutAndFolderItemsDoNotSave_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("バージョン情報") << "mnuabout"
                                        << "frmAbout";
        QTest::newRow("ぽるかのフォルダー指定") << "mnuporuka"
                                                << "frminit";
    }
    void aboutAndFolderItemsDoNotSave()
    {
        QFETCH(QString, item);
        QFETCH(QString, dialog);
        MainWindowFixture f;
        QVERIFY(f.start());
        f.type(QStringLiteral("未保存"));
        // Triggered twice, so that the count below also shows that a second use leaves one window
        // open, not two.
        f.trigger(item);
        f.trigger(item);
        // No row at all for the day: the typed text is still only in the window.
        QVERIFY(!f.storedRow(QDate(2002, 11, 5)).has_value());
        QCOMPARE(openWindows(dialog).size(), 1);
        QVERIFY(!openWindows(dialog).constFirst()->parentWidget());
        QVERIFY(!qobject_cast<QDialog *>(openWindows(dialog).constFirst())->isModal());
    }

    void diaryPageSavesTheMainEntryBeforeTheProgramEnds()
    {
        MainWindowFixture f;
        f.t.programFolder.write(QStringLiteral("html.txt"),
            QStringLiteral("<html>\r\n<!--ここに追加-->\r\n</html>\r\n").toUtf8());
        QVERIFY(f.start());
        // The item is used before anything is typed, so the text checked below can only have been
        // saved by the dialog's button.
        f.trigger("mnuhtml");
        QWidget *page = openWindows(QStringLiteral("frmhtml")).value(0);
        QVERIFY(page);
        f.type(QStringLiteral("開いた後に書いた"));
        page->findChild<QLineEdit *>(QStringLiteral("txtfile"))
            ->setText(f.t.programFolder.filePath("page.htm"));
        page->findChild<QPushButton *>(QStringLiteral("cmdok"))->click();
        // click() runs the button's handlers before it returns. The fixture counts requests to end
        // the program, so the test can go on after one.
        QCOMPARE(f.t.system.endCalls, 1);
        QCOMPARE(f.storedRow(QDate(2002, 11, 5)),
            std::optional<QString>(QStringLiteral("開いた後に書いた")));
        QVERIFY(f.t.programFolder.exists(QStringLiteral("page.htm")));
    }

    // A diary of several months, as a user keeps it: the page holds the entries of every month
    // file, newest first, the one typed on screen among them, in the page template's encoding
    // whatever the system's (the template that comes with the program is in UTF-8).
    void diaryPageHoldsTheEntriesOfEveryMonth_data()
    {
        QTest::addColumn<bool>("japaneseSystem");
        QTest::addColumn<TextEncoding>("templateEncoding");
        QTest::newRow("UTF-8 template") << false << TextEncoding::Utf8;
        // Here the system and the template differ, which shows that the page follows the template.
        // In the last row both are code page 932.
        QTest::newRow("UTF-8 template, code page 932 system") << true << TextEncoding::Utf8;
        QTest::newRow("code page 932 template and system") << true << TextEncoding::Cp932;
    }
    void diaryPageHoldsTheEntriesOfEveryMonth()
    {
        QFETCH(bool, japaneseSystem);
        QFETCH(TextEncoding, templateEncoding);
        MainWindowFixture f;
        // Set before start(), so the window runs with this codec from the beginning.
        if (japaneseSystem)
            f.t.codec = TextCodec::forcedCp932();
        f.t.programFolder.write(QStringLiteral("html.txt"),
            TextCodec::encode(
                QStringLiteral("<html>\r\n<h1>日記</h1>\r\n<!--ここに追加-->\r\n</html>\r\n"),
                templateEncoding));
        // Three days in three months, and the typed day makes a fourth. They are stored oldest
        // first, so the newest-first page cannot come from the order of storing.
        f.storeRow(QDate(2002, 8, 20), QStringLiteral("夏休み"));
        f.storeRow(QDate(2002, 9, 30), QStringLiteral("九月の末"));
        f.storeRow(QDate(2002, 10, 1), QStringLiteral("十月一日"));
        QVERIFY(f.start());
        f.type(QStringLiteral("今日の日記"));
        f.trigger("mnuhtml");
        QWidget *page = openWindows(QStringLiteral("frmhtml")).value(0);
        QVERIFY(page);
        const QString path = f.t.programFolder.filePath("page.htm");
        page->findChild<QLineEdit *>(QStringLiteral("txtfile"))->setText(path);
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("cmdok")), Qt::LeftButton);

        QCOMPARE(f.t.dialogs.messages, QStringList());
        // The marker line stays in the page and the entries follow it, each as a date heading and
        // a text heading; the rest of the template comes after them.
        const QString expected
            = QStringLiteral("<html>\r\n<h1>日記</h1>\r\n<!--ここに追加-->\r\n"
                             "<H1>2002/11/05</H1>\r\n<H2>今日の日記</H2>\r\n"
                             "<H1>2002/10/01</H1>\r\n<H2>十月一日</H2>\r\n"
                             "<H1>2002/09/30</H1>\r\n<H2>九月の末</H2>\r\n"
                             "<H1>2002/08/20</H1>\r\n<H2>夏休み</H2>\r\n</html>\r\n");
        QCOMPARE(
            TextCodec::decode(f.t.programFolder.read(QStringLiteral("page.htm")), templateEncoding),
            expected);
        // The comparison of decoded text gives a readable difference when it fails; this one
        // settles the exact bytes.
        QCOMPARE(f.t.programFolder.read(QStringLiteral("page.htm")),
            TextCodec::encode(expected, templateEncoding));
    }

    void dialogOutlivingTheMainWindowSavesNothing()
    {
        MainWindowFixture f;
        f.t.programFolder.write(QStringLiteral("html.txt"),
            QStringLiteral("<html>\r\n<!--ここに追加-->\r\n</html>\r\n").toUtf8());
        QVERIFY(f.start());
        f.type(QStringLiteral("保存済み"));
        // This saves the text while the main window still exists; the row must be the same after
        // the button is pressed without that window.
        f.trigger("mnuhtml");
        QWidget *page = openWindows(QStringLiteral("frmhtml")).value(0);
        QVERIFY(page);
        // Unlike close(), this takes the main window away while the dialog is still open, so the
        // button's handler has to do without it.
        f.destroyWindow();
        page->findChild<QLineEdit *>(QStringLiteral("txtfile"))
            ->setText(f.t.programFolder.filePath("page.htm"));
        page->findChild<QPushButton *>(QStringLiteral("cmdok"))->click();
        // The page dialog still asks for the program's end, once, with the main window gone.
        QCOMPARE(f.t.system.endCalls, 1);
        QCOMPARE(
            f.storedRow(QDate(2002, 11, 5)), std::optional<QString>(QStringLiteral("保存済み")));
    }
};

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is declared in this source file and not in a header.
QTEST_MAIN(tst_frmmain_export)
#include "tst_frmmain_export.moc"
