#include "../main/MainWindowFixture.h"
#include "import/ImportKind.h"
#include "storage/MonthDatabase.h"
#include "support/TestFiles.h"
#include "support/TestProgramFolder.h"
#include "ui/import/frmimport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

const QDate Today(2002, 11, 5);

frmimport *importDialog(MainWindowFixture &f)
{
    return f.window().findChild<frmimport *>(QStringLiteral("frmimport"));
}

// Each month row: caption, entries in the source, now, state, ticked.
QList<QStringList> rowsOf(frmimport *dialog, const char *list = "lstmonths")
{
    QList<QStringList> rows;
    auto *tree = dialog->findChild<QTreeWidget *>(QString::fromLatin1(list));
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = tree->topLevelItem(i);
        QStringList row;
        for (int c = 0; c < tree->columnCount(); ++c)
            row.append(item->text(c));
        if (tree->columnCount() == 4)
            row.append(item->checkState(0) == Qt::Checked ? "ticked" : "");
        rows.append(row);
    }
    return rows;
}

void click(frmimport *dialog, const char *button)
{
    QTest::mouseClick(
        dialog->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
}

void choose(frmimport *dialog, ImportKind kind, const QString &path)
{
    auto *kinds = dialog->findChild<QComboBox *>(QStringLiteral("cbokind"));
    kinds->setCurrentIndex(kinds->findData(int(kind)));
    auto *where = dialog->findChild<QLineEdit *>(QStringLiteral("txtpath"));
    where->clear();
    QTest::keyClicks(where, path);
}

void setTime(const QString &path, const QDateTime &time)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

} // namespace

class tst_frmmain_import : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The item follows the restore, the last of the ファイル menu's earlier items.
    void itemFollowsTheRestore()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        const QList<QAction *> actions
            = f.window().findChild<QMenu *>(QStringLiteral("mnufile"))->actions();
        qsizetype restore = -1;
        for (qsizetype i = 0; i < actions.size(); ++i) {
            if (actions[i]->objectName() == QStringLiteral("mnurestore"))
                restore = i;
        }
        QVERIFY(restore >= 0 && restore + 1 < actions.size());
        QCOMPARE(actions[restore + 1]->objectName(), QStringLiteral("mnuimport"));
        QCOMPARE(actions[restore + 1]->text(), QStringLiteral("日記の取り込み…"));
    }

    // The entry typed is saved first; the folder chosen with 参照… is read and listed beside
    // this diary; 取り込む merges day by day and the box shows what is stored now. The same
    // source again changes nothing.
    void textFolderThroughTheDialog()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        f.type(QStringLiteral("今日の下書き"));
        TestProgramFolder source;
        source.write(QStringLiteral("2002-11-05.txt"), "取り込んだ今日\n二行目");
        setTime(source.filePath(QStringLiteral("2002-11-05.txt")),
            QDateTime::currentDateTime().addDays(1));
        source.write(QStringLiteral("20021106.md"), "明日の分");
        source.write(QStringLiteral("2002-11-31.txt"), "ない日");

        f.trigger(QStringLiteral("mnuimport"));
        QCOMPARE(f.storedRow(Today), QStringLiteral("今日の下書き"));
        frmimport *dialog = importDialog(f);
        QVERIFY(dialog);
        choose(dialog, ImportKind::TextFolder, QString());
        f.t.dialogs.nextFolder(source.path());
        click(dialog, "cmdbrowse");
        QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("txtpath"))->text(), source.path());
        QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("cmdimport"))->isEnabled());
        click(dialog, "cmdread");
        QCOMPARE(rowsOf(dialog),
            (QList<QStringList> {
                { "2002年11月", "2日分", "1日分", "取り込む方が新しい", "ticked" } }));
        QCOMPARE(rowsOf(dialog, "lstskipped"),
            (QList<QStringList> { { "2002-11-31.txt", "日付が正しくありません。" } }));
        click(dialog, "cmdimport");

        QCOMPARE(f.t.dialogs.messages.size(), 1);
        QVERIFY2(
            f.t.dialogs.messages[0].startsWith(QStringLiteral(
                "取り込みました。\n2002年11月：新しく1日、新しい方に入れ替え1日、今のまま0日")),
            qPrintable(f.t.dialogs.messages[0]));
        QCOMPARE(f.storedRow(Today), QStringLiteral("取り込んだ今日\r\n二行目"));
        QCOMPARE(f.storedRow(Today.addDays(1)), QStringLiteral("明日の分"));
        QCOMPARE(f.text()->toPlainText(), QStringLiteral("取り込んだ今日\n二行目"));
        QTRY_VERIFY(!importDialog(f));

        // Again: the month is taken as it is, nothing written.
        f.trigger(QStringLiteral("mnuimport"));
        const QByteArray month
            = TestFiles::read(f.t.programFolder.filePath(QStringLiteral("nikki/200211.mdb")));
        dialog = importDialog(f);
        choose(dialog, ImportKind::TextFolder, source.path());
        click(dialog, "cmdread");
        QCOMPARE(rowsOf(dialog),
            (QList<QStringList> { { "2002年11月", "2日分", "2日分", "同じ", "" } }));
        dialog->findChild<QTreeWidget *>(QStringLiteral("lstmonths"))
            ->topLevelItem(0)
            ->setCheckState(0, Qt::Checked);
        click(dialog, "cmdimport");
        QCOMPARE(f.t.dialogs.messages.last(),
            QStringLiteral("取り込みました。\n2002年11月：変わりません"));
        QCOMPARE(
            TestFiles::read(f.t.programFolder.filePath(QStringLiteral("nikki/200211.mdb"))), month);
        QVERIFY(f.t.dialogs.allAnswersUsed());
    }

    // A source that cannot be read says why and offers nothing to take in.
    void refusedSourceSaysWhy()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        TestProgramFolder source;
        source.write(
            QStringLiteral("diary.db"), QByteArray("\x85\x01\x0c\x03", 4) + QByteArray(100, 'x'));
        f.trigger(QStringLiteral("mnuimport"));
        frmimport *dialog = importDialog(f);
        choose(dialog, ImportKind::Almanah, source.filePath(QStringLiteral("diary.db")));
        click(dialog, "cmdread");
        QCOMPARE(f.t.dialogs.messages.size(), 1);
        QVERIFY2(f.t.dialogs.messages[0].contains(QStringLiteral("暗号化されています")),
            qPrintable(f.t.dialogs.messages[0]));
        QVERIFY(rowsOf(dialog).isEmpty());
        QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("cmdimport"))->isEnabled());

        // A source read, then another place typed: nothing is offered until it is read.
        source.write(QStringLiteral("t/2002-11-01.txt"), "x");
        choose(dialog, ImportKind::TextFolder, source.filePath(QStringLiteral("t")));
        click(dialog, "cmdread");
        QCOMPARE(rowsOf(dialog).size(), 1);
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("txtpath")), "x");
        QVERIFY(rowsOf(dialog).isEmpty());
        QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("cmdimport"))->isEnabled());
    }

    // Another program folder: its months, its templates (a clash keeps both) and, when asked
    // for, its html.txt with ours kept aside.
    void programFolderWithTemplatesAndPage()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        TestProgramFolder source;
        QDir().mkpath(source.filePath(QStringLiteral("nikki")));
        MonthDatabase::create(source.filePath(QStringLiteral("nikki/200103.mdb")), 200103);
        MonthDatabase::open(source.filePath(QStringLiteral("nikki/200103.mdb")))
            .add(QStringLiteral("2001/03/04"), QStringLiteral("別の日記"));
        source.write(QStringLiteral("temprate/天気.tpr"), "\x93\x56\x8b\x43\r\n"); // code page 932
        source.write(QStringLiteral("html.txt"), "<html>theirs</html>");
        f.t.programFolder.write(QStringLiteral("temprate/天気.tpr"), "mine\r\n");
        f.t.programFolder.write(QStringLiteral("html.txt"), "<html>ours</html>");

        f.trigger(QStringLiteral("mnuimport"));
        frmimport *dialog = importDialog(f);
        choose(dialog, ImportKind::ProgramFolder, source.path());
        auto *html = dialog->findChild<QCheckBox *>(QStringLiteral("chkhtml"));
        QVERIFY(html->isEnabled());
        html->setChecked(true);
        click(dialog, "cmdread");
        QCOMPARE(rowsOf(dialog),
            (QList<QStringList> { { "2001年3月", "1日分", "－", "今はありません", "ticked" } }));
        click(dialog, "cmdimport");
        const QString message = f.t.dialogs.messages.value(0);
        QVERIFY2(
            message.contains(QStringLiteral("テンプレート：天気 (2).tpr")), qPrintable(message));
        QVERIFY2(
            message.contains(QStringLiteral("html.txt（前のファイルは ")), qPrintable(message));
        QCOMPARE(f.storedRow(QDate(2001, 3, 4)), QStringLiteral("別の日記"));
        QCOMPARE(f.t.programFolder.read(QStringLiteral("temprate/天気 (2).tpr")),
            QByteArray("\x93\x56\x8b\x43\r\n"));
        QCOMPARE(
            f.t.programFolder.read(QStringLiteral("temprate/天気.tpr")), QByteArray("mine\r\n"));
        QCOMPARE(
            f.t.programFolder.read(QStringLiteral("html.txt")), QByteArray("<html>theirs</html>"));
        QCOMPARE(f.t.programFolder.read(QStringLiteral("html.txt.20021105-090307")),
            QByteArray("<html>ours</html>"));
    }
};

QTEST_MAIN(tst_frmmain_import)
#include "tst_frmmain_import.moc"
