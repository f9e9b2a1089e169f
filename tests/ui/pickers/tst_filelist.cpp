#include "ui/pickers/FileList.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList rowTexts(const FileList &list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

} // namespace

class tst_filelist : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void listsMatchingFiles_data();
    void listsMatchingFiles();
    void newPatternRereadsFolder();
    void unlistableFolderEmptiesList_data();
    void unlistableFolderEmptiesList();
    void selectedFileName();

private:
    std::unique_ptr<QTemporaryDir> tmp_;
};

void tst_filelist::init()
{
    tmp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp_->isValid());
    for (const char *name :
        { "index.htm", "B.HTML", "c.html", "note.txt", "noext", ".hidden.htm", "page.htm.bak" })
        TestFiles::write(tmp_->filePath(name));
    // A folder named like a page is no file.
    QVERIFY(QDir(tmp_->path()).mkdir("old.htm"));
}

void tst_filelist::listsMatchingFiles_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("pages, either case")
        << "*.htm;*.html" << QStringList { "B.HTML", "c.html", "index.htm" };
    QTest::newRow("blanks around patterns")
        << " *.txt ; *.htm " << QStringList { "index.htm", "note.txt" };
    QTest::newRow("one pattern") << "*.txt" << QStringList { "note.txt" };
    QTest::newRow("no pattern lists every file")
        << ""
        << QStringList { "B.HTML", "c.html", "index.htm", "noext", "note.txt", "page.htm.bak" };
}

void tst_filelist::listsMatchingFiles()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, files);
    FileList list;
    list.setPattern(pattern);
    QVERIFY(list.setPath(tmp_->path()));
    QCOMPARE(list.path(), QDir::toNativeSeparators(tmp_->path()));
    QCOMPARE(rowTexts(list), files);
}

void tst_filelist::newPatternRereadsFolder()
{
    FileList list;
    list.setPattern("*.txt");
    QVERIFY(list.setPath(tmp_->path()));
    list.setPattern("*.htm;*.html");
    QCOMPARE(rowTexts(list), (QStringList { "B.HTML", "c.html", "index.htm" }));
}

void tst_filelist::unlistableFolderEmptiesList_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("missing") << "gone";
    QTest::newRow("a file") << "note.txt";
}

void tst_filelist::unlistableFolderEmptiesList()
{
    QFETCH(QString, target);
    FileList list;
    QVERIFY(list.setPath(tmp_->path()));
    QVERIFY(list.count() > 0);
    QVERIFY(!list.setPath(tmp_->filePath(target)));
    QCOMPARE(list.count(), 0);
    QCOMPARE(list.path(), QString());
    QCOMPARE(list.selectedFileName(), QString());
}

void tst_filelist::selectedFileName()
{
    FileList list;
    list.setPattern("*.htm;*.html");
    QVERIFY(list.setPath(tmp_->path()));
    QCOMPARE(list.selectedFileName(), QString());
    list.setCurrentRow(1);
    QCOMPARE(list.selectedFileName(), QStringLiteral("c.html"));
    // Reading the folder again drops the highlight with the old rows.
    QVERIFY(list.setPath(tmp_->path()));
    QCOMPARE(list.selectedFileName(), QString());
}

QTEST_MAIN(tst_filelist)
#include "tst_filelist.moc"
