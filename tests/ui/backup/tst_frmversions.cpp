/*
 * Opens the window of a day's earlier texts from the main window's menu and checks its rows, its
 * preview, putting a version back, and how it follows the main window's day. A version comes into
 * being when a save replaces a day's text, and it is stamped with the clock's time at that save,
 * so the tests pin the clock before a save whose row they compare. The window has no parent
 * widget; the helpers therefore search the application's top-level windows, and cleanup deletes
 * what is left between tests. The last test checks the functions for a row's character count and
 * first line on their own.
 */
#include "../main/MainWindowFixture.h"
#include "backup/VersionRow.h"
#include "diary/EntryText.h"
#include "storage/DateKey.h"
#include "storage/MonthFileTools.h"
#include "support/WindowChecks.h"
#include "ui/backup/frmversions.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Hidden windows are passed over, so a closed one that still exists is not taken for the open one.
// Null when none is showing.
frmversions *versionsWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *versions = qobject_cast<frmversions *>(window); versions && versions->isVisible())
            return versions;
    }
    return nullptr;
}

// The row texts from top to bottom, so that comparing them checks the order as well.
QStringList rowsOf(frmversions *window)
{
    QStringList rows;
    auto *list = window->findChild<QListWidget *>(QStringLiteral("lstversions"));
    for (int i = 0; i < list->count(); ++i)
        rows.append(list->item(i)->text());
    return rows;
}

QListWidget *list(frmversions *window)
{
    return window->findChild<QListWidget *>(QStringLiteral("lstversions"));
}

} // namespace

class tst_frmversions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test, including a failed one. The versions window has no parent
    // and does not go away with the main window, so one left over could be found by
    // versionsWindow() in the next test.
    void cleanup() { deleteWindowsOf<frmversions>(); }

    // The items follow the ファイル menu's earlier ones, before those added after them.
    void itemEndsTheFileMenu()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        auto *file = f.window().findChild<QMenu *>(QStringLiteral("mnufile"));
        QStringList captions;
        // Separators are left out so that the positions below count captions only.
        for (QAction *action : file->actions()) {
            if (!action->isSeparator())
                captions.append(action->text());
        }
        const qsizetype about = captions.indexOf("バージョン情報");
        // Index 4 means that four captions come before it; the three compared next are those at 5
        // to 7, and later ones are not looked at.
        QCOMPARE(about, 4);
        QCOMPARE(captions.mid(about + 1, 3),
            (QStringList { "以前の版…", "バックアップ…", "バックアップから復元…" }));
    }

    void escapeCloses()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        f.trigger(QStringLiteral("mnuversions"));
        // A QPointer becomes null when its object is deleted, so the check at the end demands that
        // closing deletes the window and does not just hide it.
        QPointer<frmversions> window = versionsWindow();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTest::keyClick(list(window), Qt::Key_Escape);
        // Retried while events are processed, because the deletion may come only after the key
        // press has been handled.
        QTRY_VERIFY(!window);
    }

    // Saves of a day through the window make versions; the dialog lists them newest first with
    // time, characters and first line, previews the chosen one, and puts it back: the text box,
    // the month file and the versions afterwards.
    void restoresAVersionThroughItsButton()
    {
        MainWindowFixture f;
        const QDate day(2002, 11, 5);
        f.storeRow(day, QStringLiteral("朝の日記\r\n二行目"));
        QVERIFY(f.start());
        // This becomes the time of the version holding the morning text: the row shows when that
        // text was replaced, not when it was written.
        f.t.clock.pin(QDateTime(day, QTime(10, 0, 0)));
        f.text()->clear();
        f.type(QStringLiteral("書き直し"));
        f.window().moveTo(day.addDays(1)); // away and back: each move saves
        f.window().moveTo(day);
        f.t.clock.pin(QDateTime(day, QTime(11, 30, 15)));
        f.type(QStringLiteral("、さらに"));
        // The last typing has not been saved by a move; opening the window saves it, which is why
        // the 11:30:15 version is already listed below.
        f.trigger(QStringLiteral("mnuversions"));

        frmversions *window = versionsWindow();
        QVERIFY(window);
        QCOMPARE(window->parentWidget(), nullptr);
        // A line break counts as one character: 朝の日記 is 4, CR LF is 1 and 二行目 is 3, which makes 8.
        QCOMPARE(rowsOf(window),
            (QStringList {
                "2002/11/05 11:30:15　4文字　書き直し", "2002/11/05 10:00:00　8文字　朝の日記" }));
        QCOMPARE(f.storedRow(day), std::optional<QString>(QStringLiteral("書き直し、さらに")));
        QVERIFY(window->findChild<QLabel *>(QStringLiteral("lblnone"))->isHidden());

        list(window)->setCurrentRow(1);
        // QPlainTextEdit gives its lines back joined by a plain LF, so the stored CR LF is
        // expected as LF here, while the entry text further down keeps CR LF.
        QCOMPARE(window->findChild<QPlainTextEdit *>(QStringLiteral("txtpreview"))->toPlainText(),
            QStringLiteral("朝の日記\n二行目"));
        QVERIFY(window->findChild<QPlainTextEdit *>(QStringLiteral("txtpreview"))->isReadOnly());

        f.type(QStringLiteral("！")); // typed after the dialog opened: saved before the restore
        // The restore makes two saves at this one time: first the pending ！, then the old text put
        // back. Each replaces a text, hence the two rows at 12:00:00, with the later replacement
        // on top.
        f.t.clock.pin(QDateTime(day, QTime(12, 0, 0)));
        QTest::mouseClick(
            window->findChild<QPushButton *>(QStringLiteral("cmdrestore")), Qt::LeftButton);

        QCOMPARE(f.window().entryText(), QStringLiteral("朝の日記\r\n二行目"));
        QCOMPARE(f.storedRow(day), std::optional<QString>(QStringLiteral("朝の日記\r\n二行目")));
        // The restored version keeps its own row; putting it back adds to the list and takes
        // nothing out.
        QCOMPARE(rowsOf(window),
            (QStringList { "2002/11/05 12:00:00　9文字　書き直し、さらに！",
                "2002/11/05 12:00:00　8文字　書き直し、さらに",
                "2002/11/05 11:30:15　4文字　書き直し", "2002/11/05 10:00:00　8文字　朝の日記" }));
    }

    // A version longer than a day's entry may be (one a merge brought from a backup) is not put
    // into the box: the message says why, and the box and the month file stay as they are.
    void aVersionTooLongForTheBoxIsRefused()
    {
        MainWindowFixture f;
        const QDate day(2002, 11, 5);
        // Written straight into the month file, since such a text cannot come from the entry box.
        // The braces end the connection before the window starts.
        f.storeRow(day, QStringLiteral("今の日記"));
        {
            MonthFileTools::Connection db(f.t.monthFiles.path(2002, 11));
            db.exec("CREATE TABLE versions (ymd TEXT NOT NULL, saved TEXT NOT NULL, "
                    "bunsho TEXT NOT NULL, deleted INTEGER NOT NULL DEFAULT 0)");
            // One character over the limit: 1,000,001, the number the message has to quote.
            db.query("INSERT INTO versions VALUES (?1, '2002-11-04T09:00:00.000', ?2, 0)",
                { dateKey(day), QString(EntryText::MaxLength + 1, QChar(u'長')) });
        }
        QVERIFY(f.start());
        f.trigger(QStringLiteral("mnuversions"));
        frmversions *window = versionsWindow();
        QVERIFY(window);
        QCOMPARE(rowsOf(window).size(), 1);
        // Counted beforehand so that only the messages of the click matter.
        const qsizetype before = f.t.dialogs.messages.size();

        QTest::mouseClick(
            window->findChild<QPushButton *>(QStringLiteral("cmdrestore")), Qt::LeftButton);

        QCOMPARE(f.t.dialogs.messages.size(), before + 1);
        QCOMPARE(f.t.dialogs.messages.last(),
            QStringLiteral("この版は長すぎるため戻せません（1,000,001文字。一日の日記は"
                           "1,000,000文字までです）。"));
        QCOMPARE(f.window().entryText(), QStringLiteral("今の日記"));
        QCOMPARE(f.storedRow(day), std::optional<QString>(QStringLiteral("今の日記")));
        // A refused version causes no save, so no further row appears.
        QCOMPARE(rowsOf(window).size(), 1);
    }

    // The dialog follows the selection; a day without versions says so and offers nothing.
    void followsTheSelection()
    {
        MainWindowFixture f;
        const QDate day(2002, 11, 5);
        f.storeRow(day, QStringLiteral("前の文"));
        QVERIFY(f.start());
        f.text()->clear();
        f.type(QStringLiteral("今の文"));
        f.trigger(QStringLiteral("mnuversions"));
        frmversions *window = versionsWindow();
        QVERIFY(window);
        // Opening the window saved 今の文 over 前の文, and that replacement is the one version.
        QCOMPARE(rowsOf(window).size(), 1);
        auto *none = window->findChild<QLabel *>(QStringLiteral("lblnone"));
        auto *restore = window->findChild<QPushButton *>(QStringLiteral("cmdrestore"));
        QVERIFY(none->isHidden());
        QVERIFY(restore->isEnabled());

        // The versions window stays open and is not triggered again; the move in the main window
        // alone has to refresh it.
        f.window().moveTo(QDate(2002, 12, 24));
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("lbldate"))->text(),
            QStringLiteral("2002/12/24"));
        QCOMPARE(rowsOf(window), QStringList());
        QVERIFY(!none->isHidden());
        QCOMPARE(none->text(), QStringLiteral("この日には以前の版がありません。"));
        QVERIFY(!restore->isEnabled());

        f.window().moveTo(day);
        QCOMPARE(rowsOf(window).size(), 1);

        // Without the main window nothing can be put back.
        f.destroyWindow();
        // The versions window outlives the main window, so its button can still be read. The day
        // just listed has a version, so the missing window is what disables the button.
        QVERIFY(!restore->isEnabled());
    }

    // The two expected columns are the parts of a row after the time: the number before 文字 and the
    // text behind it.
    void versionRows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("characters");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("one line") << "日記" << 2 << "日記";
        QTest::newRow("CR LF is one character") << "一\r\n二" << 3 << "一";
        // The break is the first character and 二 the second; nothing stands before the break, so
        // the first line is empty.
        QTest::newRow("starts with a break") << "\r\n二" << 2 << "";
        // 𠮷 takes two UTF-16 units, so the QString has size 4 while the count must be 3.
        QTest::newRow("outside the BMP") << "𠮷野家" << 3 << "𠮷野家";
        QTest::newRow("lone LF") << "a\nb" << 3 << "a";
        QTest::newRow("lone CR") << "a\rb" << 3 << "a";
        // The first CR stands alone and the second pairs with the LF: a, CR, CR LF, b makes 4.
        QTest::newRow("CR before CR LF: two breaks") << "a\r\r\nb" << 4 << "a";
    }
    void versionRows()
    {
        QFETCH(QString, text);
        QFETCH(int, characters);
        QFETCH(QString, firstLine);
        QCOMPARE(VersionRow::characters(text), characters);
        QCOMPARE(VersionRow::firstLine(text), firstLine);
    }
};

QTEST_MAIN(tst_frmversions)
#include "tst_frmversions.moc"
