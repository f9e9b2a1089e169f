/*
 * Checks the length limit at the two ways text gets into the box: pasting from the clipboard and
 * opening a stored day. In both cases the test looks at the box's text and at the messages shown,
 * and for the stored day also at the database rows before and after leaving it.
 */
#include "MainWindowFixture.h"

#include "diary/EntryText.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

// An entry is at most EntryText::MaxLength characters: a longer paste is refused whole, and a
// longer stored entry is not put into the box, nor saved over.
class tst_frmmain_longentry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pasteUpToTheLimit_data()
    {
        QTest::addColumn<qsizetype>("pasted");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<bool>("taken");
        // The box holds "三文字" (3 characters).
        QTest::newRow("up to the limit") << EntryText::MaxLength - 3 << false << true;
        // The 3 characters in the box count too: 3 + (MaxLength - 2) is MaxLength + 1, so the
        // whole paste is refused.
        QTest::newRow("one over the limit") << EntryText::MaxLength - 2 << false << false;
        // The selected characters are replaced and so do not count, which leaves room for a full
        // MaxLength.
        QTest::newRow("the limit, replacing the selection") << EntryText::MaxLength << true << true;
    }
    void pasteUpToTheLimit()
    {
        QFETCH(qsizetype, pasted);
        QFETCH(bool, selectAll);
        QFETCH(bool, taken);
        MainWindowFixture f;
        QVERIFY(f.start());
        f.type(QStringLiteral("三文字"));
        if (selectAll)
            f.text()->selectAll();
        // あ is a single UTF-16 unit, so the string's length is exactly the number pasted.
        const QString text(pasted, QChar(u'あ'));
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(f.text(), Qt::Key_V, Qt::ControlModifier);

        if (taken) {
            QCOMPARE(f.window().entryText(), selectAll ? text : QStringLiteral("三文字") + text);
            QCOMPARE(f.t.dialogs.messages, QStringList());
        } else {
            QCOMPARE(f.window().entryText(), QStringLiteral("三文字"));
            QCOMPARE(f.t.dialogs.messages,
                QStringList { QStringLiteral(
                    "貼り付ける文章が長すぎます。一日の日記は1,000,000文字までです。") });
        }
    }

    void storedEntryOverTheLimitIsKeptOutAndNotSavedOver()
    {
        MainWindowFixture f;
        // One character over the limit, which is the 1,000,001 the message below has to report.
        const QString stored = QString(EntryText::MaxLength + 1, QChar(u'長'));
        f.storeRow(QDate(2002, 11, 6), stored);
        QVERIFY(f.start());
        f.type(QStringLiteral("五日"));
        f.click(f.cell(11)); // 6 November 2002

        QCOMPARE(f.label("lbldat")->text(), QStringLiteral("2002/11/06"));
        QCOMPARE(f.window().entryText(), QString());
        QVERIFY(f.text()->isReadOnly());
        QCOMPARE(f.t.dialogs.messages.size(), 1);
        QVERIFY2(f.t.dialogs.messages[0].startsWith(
                     QStringLiteral("この日の日記は長すぎるため開けません（1,000,001文字。")),
            qPrintable(f.t.dialogs.messages[0]));
        // The day left was stored before the message; leaving the long day keeps its row.
        QCOMPARE(f.storedRow(QDate(2002, 11, 5)), std::optional<QString>(QStringLiteral("五日")));
        // Moves on to 7 November; leaving the long day must not write the empty box over its row.
        f.click(f.cell(12));
        QCOMPARE(f.storedRow(QDate(2002, 11, 6)), std::optional<QString>(stored));
        QVERIFY(!f.text()->isReadOnly());
    }
};

QTEST_MAIN(tst_frmmain_longentry)
#include "tst_frmmain_longentry.moc"
