#include "ui/pickers/FolderList.h"

#include "support/ScopedCurrentFolder.h"
#include "support/TestFiles.h"

#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A double click as the user makes it: QTest's own double click alone reaches an item view
// without the press that comes before it.
void doubleClick(FolderList &list, int row)
{
    const QPoint at = list.visualItemRect(list.item(row)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
}

QStringList rowTexts(const FolderList &list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

} // namespace

class tst_folderlist : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void listsChainThenSubfolders();
    void refusesWhatCannotBeListed_data();
    void refusesWhatCannotBeListed();
    void relativePathFollowsCurrentDirectory();
    void doubleClickOpensRow();
    void enterOpensHighlightedRowOnly();
    void enterDoesNotPressDefaultButton();
    void vanishedFolderKeepsPrevious();
    void deepNamesAreNotCut();

private:
    std::unique_ptr<QTemporaryDir> tmp_;
    QString base_; // tmp/base with subfolders b, A, c, a hidden one and a file
};

void tst_folderlist::init()
{
    tmp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp_->isValid());
    base_ = tmp_->filePath("base");
    QDir root(tmp_->path());
    for (const char *sub : { "base/b", "base/A/deep", "base/c", "base/.hidden" })
        QVERIFY(root.mkpath(sub));
    TestFiles::write(tmp_->filePath("base/file.txt"));
}

void tst_folderlist::listsChainThenSubfolders()
{
    FolderList list;
    QSignalSpy changed(&list, &FolderList::pathChanged);
    QVERIFY(list.setPath(base_));

    QCOMPARE(list.path(), QDir::toNativeSeparators(base_));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), list.path());

    // The chain runs from the root to base, every step a parent of the next.
    const int open = list.openRow();
    QVERIFY(open >= 1);
    QCOMPARE(list.folderAt(0), QDir::toNativeSeparators(QDir::rootPath()));
    QCOMPARE(list.folderAt(open), list.path());
    QCOMPARE(list.folderAt(open - 1), QDir::toNativeSeparators(tmp_->path()));
    QCOMPARE(list.item(open)->text(), QStringLiteral("base"));
    QCOMPARE(list.currentRow(), open);

    // Then the subfolders by name without regard to case; no hidden folder, no file.
    QCOMPARE(rowTexts(list).mid(open + 1), (QStringList { "A", "b", "c" }));
    QCOMPARE(list.folderAt(open + 1), QDir::toNativeSeparators(base_ + "/A"));

    // Opening the same folder again reads it afresh without announcing a change.
    QVERIFY(QDir(base_).mkdir("d"));
    QVERIFY(list.setPath(base_));
    QCOMPARE(rowTexts(list).mid(open + 1), (QStringList { "A", "b", "c", "d" }));
    QCOMPARE(changed.count(), 1);
}

void tst_folderlist::refusesWhatCannotBeListed_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("missing folder") << "base/none";
    QTest::newRow("a file") << "base/file.txt";
    QTest::newRow("empty text") << "";
}

void tst_folderlist::refusesWhatCannotBeListed()
{
    QFETCH(QString, target);
    FolderList list;
    QVERIFY(list.setPath(base_));
    const QStringList before = rowTexts(list);
    QSignalSpy changed(&list, &FolderList::pathChanged);

    QVERIFY(!list.setPath(target.isEmpty() ? target : tmp_->filePath(target)));
    QCOMPARE(list.path(), QDir::toNativeSeparators(base_));
    QCOMPARE(rowTexts(list), before);
    QCOMPARE(changed.count(), 0);
}

void tst_folderlist::relativePathFollowsCurrentDirectory()
{
    const ScopedCurrentFolder here(base_);
    QVERIFY(here.entered());
    FolderList list;
    QVERIFY(list.setPath("A/../b"));
    QCOMPARE(list.path(), QDir::toNativeSeparators(base_ + "/b"));
}

void tst_folderlist::doubleClickOpensRow()
{
    FolderList list;
    list.resize(300, 400);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QVERIFY(list.setPath(base_));

    // A subfolder opens.
    const int a = list.openRow() + 1;
    list.scrollToItem(list.item(a));
    doubleClick(list, a);
    QCOMPARE(list.path(), QDir::toNativeSeparators(base_ + "/A"));
    QCOMPARE(rowTexts(list).mid(list.openRow() + 1), QStringList { "deep" });

    // So does a folder of the chain above the open one.
    const int parent = list.openRow() - 1;
    doubleClick(list, parent);
    QCOMPARE(list.path(), QDir::toNativeSeparators(base_));
}

void tst_folderlist::enterOpensHighlightedRowOnly()
{
    FolderList list;
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QVERIFY(list.setPath(base_));

    // Highlighting a row leaves the open folder as it is.
    list.setCurrentRow(list.openRow() + 3);
    QCOMPARE(list.path(), QDir::toNativeSeparators(base_));

    QTest::keyClick(&list, Qt::Key_Return);
    QCOMPARE(list.path(), QDir::toNativeSeparators(base_ + "/c"));
}

void tst_folderlist::enterDoesNotPressDefaultButton()
{
    QDialog dialog;
    auto *list = new FolderList(&dialog);
    auto *ok = new QPushButton("OK", &dialog);
    ok->setDefault(true);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(ok);
    QSignalSpy pressed(ok, &QPushButton::clicked);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(list->setPath(base_));
    list->setFocus();
    list->setCurrentRow(list->openRow() + 2);

    QTest::keyClick(list, Qt::Key_Enter);
    QCOMPARE(list->path(), QDir::toNativeSeparators(base_ + "/b"));
    QCOMPARE(pressed.count(), 0);
    QVERIFY(dialog.isVisible());
}

void tst_folderlist::deepNamesAreNotCut()
{
    // In the history dialog's narrow list, a folder some levels down.
    const QString parent = tmp_->filePath("base/A/deep/site/www/files");
    QVERIFY(QDir().mkpath(parent + "/temprate"));
    FolderList list;
    list.resize(153, 258);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QVERIFY(list.setPath(parent));
    const QList<QListWidgetItem *> found = list.findItems("temprate", Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    QListWidgetItem *row = found.constFirst();

    // Drawn whole, never shortened; the list scrolls to it, and its tip names the whole folder.
    QCOMPARE(list.textElideMode(), Qt::ElideNone);
    const int needed
        = list.itemDelegate()->sizeHint(QStyleOptionViewItem(), list.indexFromItem(row)).width();
    QVERIFY(needed > list.viewport()->width());
    QTRY_VERIFY(list.horizontalScrollBar()->maximum() >= needed - list.viewport()->width());
    QVERIFY(list.visualItemRect(row).width() >= needed);
    QCOMPARE(row->toolTip(), QDir::toNativeSeparators(parent + "/temprate"));
}

void tst_folderlist::vanishedFolderKeepsPrevious()
{
    FolderList list;
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QVERIFY(list.setPath(base_));
    const QStringList before = rowTexts(list);
    QSignalSpy changed(&list, &FolderList::pathChanged);

    // The folder goes away after it was listed (a medium taken out, another program).
    QVERIFY(QDir(base_ + "/c").removeRecursively());
    list.setCurrentRow(list.openRow() + 3);
    QTest::keyClick(&list, Qt::Key_Return);

    QCOMPARE(list.path(), QDir::toNativeSeparators(base_));
    QCOMPARE(rowTexts(list), before);
    QCOMPARE(changed.count(), 0);
}

QTEST_MAIN(tst_folderlist)
#include "tst_folderlist.moc"
