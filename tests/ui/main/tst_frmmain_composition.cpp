/*
 * Drives the main window while a reading is still uncommitted in its text box and checks where
 * that reading ends up. A helper sends the box an input method event by hand, so no real input
 * method is needed. Each test types some committed text and, except in the last, adds a
 * composition, then moves, opens a page, closes or saves a template. The stored row or written
 * file must then hold both parts joined.
 */
#include "MainWindowFixture.h"

#include "ui/main/InputComposition.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// What an input method sends while the user composes: the reading, underlined, not yet
// committed.
void compose(QPlainTextEdit *box, const QString &preedit)
{
    box->setFocus();
    QList<QInputMethodEvent::Attribute> attributes;
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    attributes << QInputMethodEvent::Attribute(
        QInputMethodEvent::TextFormat, 0, int(preedit.size()), underline);
    // The cursor sits behind the last composed character; its length of 1, being non-zero, keeps
    // it visible.
    attributes << QInputMethodEvent::Attribute(
        QInputMethodEvent::Cursor, int(preedit.size()), 1, QVariant());
    // No commit string is set, so the reading stays in the preedit area and is not yet part of the
    // document's text.
    QInputMethodEvent event(preedit, attributes);
    // sendEvent delivers before it returns, so the event can live on the stack and the composition
    // is in place for the caller's next line.
    QApplication::sendEvent(box, &event);
}

} // namespace

// Text still being composed by an input method when the user moves on belongs to the day it
// was typed on.
class tst_frmmain_composition : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void moveStoresTheCompositionWithItsDay_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("newDate");
        QTest::newRow("another day") << "lbldate12"
                                     << "2002/11/07"; // 1 Nov 2002 is cell 6
        QTest::newRow("next month") << "lbladdmonth"
                                    << "2002/12/01";
        // Month and year moves land on the 1st, not on the 6th that was left.
        QTest::newRow("previous year") << "lvlsuby"
                                       << "2001/11/01";
        QTest::newRow("today") << "lbltoday"
                               << "2002/11/05";
    }
    void moveStoresTheCompositionWithItsDay()
    {
        QFETCH(QString, control);
        QFETCH(QString, newDate);
        MainWindowFixture f(QDateTime(QDate(2002, 11, 6), QTime(9, 0)));
        QVERIFY(f.start());
        f.type(QStringLiteral("今日は"));
        compose(f.text(), QStringLiteral("はれ"));
        // Makes sure the reading is really pending; had it been committed already, the checks
        // below would pass without proving anything.
        QCOMPARE(InputComposition::pending(f.text()), QStringLiteral("はれ"));
        // The clock moved on to the 5th only so that "■" leaves the 6th too.
        f.t.clock.pin(QDateTime(QDate(2002, 11, 5), QTime(9, 0)));

        f.clickControl(control);

        QCOMPARE(f.label("lbldat")->text(), newDate);
        QCOMPARE(
            f.storedRow(QDate(2002, 11, 6)), std::optional<QString>(QStringLiteral("今日ははれ")));
        QCOMPARE(f.window().entryText(), QString());
        QCOMPARE(InputComposition::pending(f.text()), QString());
        // Nothing of it reaches the new day when the user moves on again.
        const QDate newDay = QDate::fromString(newDate, QStringLiteral("yyyy/MM/dd"));
        f.click(f.navigation("lbladdy"));
        // A missing row and an empty one both count as nothing stored.
        QCOMPARE(f.storedRow(newDay).value_or(QString()), QString());
        QCOMPARE(f.t.dialogs.messages, QStringList());
    }

    void pageItemsAndCloseStoreTheComposition_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("diary page") << "mnuhtml";
        QTest::newRow("update history") << "mnuhtmupd";
        QTest::newRow("close") << "close";
    }
    void pageItemsAndCloseStoreTheComposition()
    {
        QFETCH(QString, trigger);
        MainWindowFixture f;
        QVERIFY(f.start());
        f.type(QStringLiteral("夜"));
        compose(f.text(), QStringLiteral("ゆき"));
        if (trigger == "close")
            QVERIFY(f.window().close());
        else
            f.trigger(trigger);
        QCOMPARE(f.storedRow(QDate(2002, 11, 5)), std::optional<QString>(QStringLiteral("夜ゆき")));
        // The page items leave the window on the same day, so the committed reading must still be
        // in its box.
        if (trigger != "close")
            QCOMPARE(f.window().entryText(), QStringLiteral("夜ゆき"));
        // Closes whatever other windows the trigger opened, so that none stays for the next row.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window != &f.window())
                window->close();
        }
    }

    void templateSaveTakesTheComposition()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        f.type(QStringLiteral("雛形"));
        compose(f.text(), QStringLiteral("です"));
        const QString path = f.t.programFolder.filePath(QStringLiteral("temprate/a.tpr"));
        // The path has to be queued before the trigger, which asks for the file.
        f.t.dialogs.nextFile(path);
        f.trigger("mnusavetemp");
        QCOMPARE(f.t.programFolder.read(QStringLiteral("temprate/a.tpr")),
            QStringLiteral("雛形です\r\n").toUtf8());
    }

    void nothingComposedChangesNothing()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        f.type(QStringLiteral("abc"));
        // With an empty preedit, commit must neither add nor remove text.
        InputComposition::commit(f.text());
        QCOMPARE(f.window().entryText(), QStringLiteral("abc"));
    }
};

QTEST_MAIN(tst_frmmain_composition)
#include "tst_frmmain_composition.moc"
