#include "util/cPath.h"

#include "support/TestProgramFolder.h"

#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(cPath::Style)

namespace {

cPath pathOf(const QString &fileName, cPath::Style style)
{
    cPath path(style);
    path.setFileName(fileName);
    return path;
}

} // namespace

class tst_cPath : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parts_data();
    void parts();
    void cleanFileName_data();
    void cleanFileName();
    void addDblQuot_data();
    void addDblQuot();
    void fullPathName_data();
    void fullPathName();
    void shortPathName();
};

void tst_cPath::parts_data()
{
    QTest::addColumn<cPath::Style>("style");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("nameOnly");

    const auto win = cPath::Style::Windows;
    QTest::newRow("win folder and file") << win << u"C:\\web\\diary.htm"_s << u"C:\\web\\"_s
                                         << u"diary.htm"_s << u"htm"_s << u"diary"_s;
    QTest::newRow("win folder only")
        << win << u"C:\\web\\"_s << u"C:\\web\\"_s << QString() << QString() << QString();
    QTest::newRow("win file in drive root")
        << win << u"C:\\diary.htm"_s << u"C:\\"_s << u"diary.htm"_s << u"htm"_s << u"diary"_s;
    QTest::newRow("win drive without backslash")
        << win << u"C:diary.htm"_s << u"C:\\"_s << u"diary.htm"_s << u"htm"_s << u"diary"_s;
    QTest::newRow("win bare file name")
        << win << u"diary.htm"_s << QString() << u"diary.htm"_s << u"htm"_s << u"diary"_s;
    QTest::newRow("win slash is ordinary") << win << u"C:/web/diary.htm"_s << u"C:\\"_s
                                           << u"/web/diary.htm"_s << u"htm"_s << u"/web/diary"_s;
    QTest::newRow("win extension case kept") << win << u"C:\\web\\index.HTML"_s << u"C:\\web\\"_s
                                             << u"index.HTML"_s << u"HTML"_s << u"index"_s;
    QTest::newRow("win last dot counts") << win << u"C:\\web\\archive.tar.gz"_s << u"C:\\web\\"_s
                                         << u"archive.tar.gz"_s << u"gz"_s << u"archive.tar"_s;
    QTest::newRow("win dot in folder only") << win << u"C:\\web.old\\readme"_s << u"C:\\web.old\\"_s
                                            << u"readme"_s << QString() << u"readme"_s;
    QTest::newRow("win dot file") << win << u".htaccess"_s << QString() << u".htaccess"_s
                                  << u"htaccess"_s << QString();
    QTest::newRow("win name ending in a dot")
        << win << u"C:\\web\\file."_s << u"C:\\web\\"_s << u"file."_s << QString() << u"file"_s;
    QTest::newRow("win empty") << win << QString() << QString() << QString() << QString()
                               << QString();
    QTest::newRow("win network path keeps its backslashes")
        << win << u"\\\\server\\share\\diary.htm"_s << u"\\\\server\\share\\"_s << u"diary.htm"_s
        << u"htm"_s << u"diary"_s;

#ifdef Q_OS_WIN
    // The native style is the Windows style there.
    const auto native = cPath::Style::Native;
    QTest::newRow("native is the Windows style")
        << native << u"C:\\ホーム\\日記.htm"_s << u"C:\\ホーム\\"_s << u"日記.htm"_s << u"htm"_s
        << u"日記"_s;
    QTest::newRow("native drive without backslash")
        << native << u"C:diary.htm"_s << u"C:\\"_s << u"diary.htm"_s << u"htm"_s << u"diary"_s;
#else
    const auto native = cPath::Style::Native;
    QTest::newRow("native folder and file")
        << native << u"/home/a/b.htm"_s << u"/home/a/"_s << u"b.htm"_s << u"htm"_s << u"b"_s;
    QTest::newRow("native extension case kept") << native << u"/web/Index.HTML"_s << u"/web/"_s
                                                << u"Index.HTML"_s << u"HTML"_s << u"Index"_s;
    QTest::newRow("native root") << native << u"/"_s << u"/"_s << QString() << QString()
                                 << QString();
    QTest::newRow("native file in root")
        << native << u"/diary.htm"_s << u"/"_s << u"diary.htm"_s << u"htm"_s << u"diary"_s;
    QTest::newRow("native colon is ordinary")
        << native << u"C:diary.htm"_s << QString() << u"C:diary.htm"_s << u"htm"_s << u"C:diary"_s;
    QTest::newRow("native colon inside a folder")
        << native << u"/home/a:b/c.txt"_s << u"/home/a:b/"_s << u"c.txt"_s << u"txt"_s << u"c"_s;
    QTest::newRow("native backslash is ordinary")
        << native << u"a\\b.htm"_s << QString() << u"a\\b.htm"_s << u"htm"_s << u"a\\b"_s;
    QTest::newRow("native dot in folder only") << native << u"/web.old/readme"_s << u"/web.old/"_s
                                               << u"readme"_s << QString() << u"readme"_s;
    QTest::newRow("native japanese names") << native << u"/ホーム/日記.htm"_s << u"/ホーム/"_s
                                           << u"日記.htm"_s << u"htm"_s << u"日記"_s;
#endif
}

void tst_cPath::parts()
{
    QFETCH(cPath::Style, style);
    QFETCH(QString, fileName);
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, ext);
    QFETCH(QString, nameOnly);

    const cPath p = pathOf(fileName, style);
    QCOMPARE(p.FileName(), fileName);
    QCOMPARE(p.GetPath(), path);
    QCOMPARE(p.GetFileName(), name);
    QCOMPARE(p.GetExt(), ext);
    QCOMPARE(p.GetFileNameOnly(), nameOnly);
}

void tst_cPath::cleanFileName_data()
{
    QTest::addColumn<cPath::Style>("style");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("clean");

    const auto win = cPath::Style::Windows;
    QTest::newRow("capitals made tidy") << win << u"C:\\WEB\\README.TXT"_s << u"Readme.Txt"_s;
    QTest::newRow("part with a small letter unchanged")
        << win << u"C:\\web\\Diary.HTM"_s << u"Diary.Htm"_s;
    QTest::newRow("no extension still gets its dot") << win << u"C:\\web\\readme"_s << u"readme."_s;
    QTest::newRow("inner dot kept") << win << u"C:\\ARCHIVE.TAR.GZ"_s << u"Archive.tar.Gz"_s;
    QTest::newRow("digits only") << win << u"2002.TXT"_s << u"2002.Txt"_s;
    QTest::newRow("empty gives a dot") << win << QString() << u"."_s;
#ifdef Q_OS_WIN
    QTest::newRow("native") << cPath::Style::Native << u"C:\\web\\INDEX.HTM"_s << u"Index.Htm"_s;
#else
    QTest::newRow("native") << cPath::Style::Native << u"/web/INDEX.HTM"_s << u"Index.Htm"_s;
#endif
}

void tst_cPath::cleanFileName()
{
    QFETCH(cPath::Style, style);
    QFETCH(QString, fileName);
    QFETCH(QString, clean);

    QCOMPARE(pathOf(fileName, style).GetCleanFileName(), clean);
}

void tst_cPath::addDblQuot_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("notCheckSpace");
    QTest::addColumn<QString>("quoted");

    QTest::newRow("space") << u"C:\\My Documents\\a.htm"_s << false
                           << u"\"C:\\My Documents\\a.htm\""_s;
    QTest::newRow("comma") << u"a,b.htm"_s << false << u"\"a,b.htm\""_s;
    QTest::newRow("neither: unchanged") << u"C:\\web\\a.htm"_s << false << u"C:\\web\\a.htm"_s;
    QTest::newRow("neither but NotCheckSpace")
        << u"C:\\web\\a.htm"_s << true << u"\"C:\\web\\a.htm\""_s;
    QTest::newRow("already quoted gets no second pair")
        << u"\"C:\\My Documents\\a.htm\""_s << false << u"\"C:\\My Documents\\a.htm\""_s;
    QTest::newRow("quote only in front") << u"\"a b"_s << false << u"\"a b\""_s;
    QTest::newRow("quote only at the end") << u"a b\""_s << false << u"\"a b\""_s;
    QTest::newRow("empty with NotCheckSpace") << QString() << true << u"\"\""_s;
    QTest::newRow("full-width space is no space") << u"a　b"_s << false << u"a　b"_s;
}

void tst_cPath::addDblQuot()
{
    QFETCH(QString, fileName);
    QFETCH(bool, notCheckSpace);
    QFETCH(QString, quoted);

    for (const auto style : { cPath::Style::Windows, cPath::Style::Native }) {
        const cPath p = pathOf(fileName, style);
        QCOMPARE(p.AddDblQuot(notCheckSpace), quoted);
        QCOMPARE(p.FileName(), fileName);
    }
}

void tst_cPath::fullPathName_data()
{
    QTest::addColumn<cPath::Style>("style");
    QTest::addColumn<QString>("pathName");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("full");

    const auto win = cPath::Style::Windows;
    const auto native = cPath::Style::Native;
    QTest::newRow("win folder without backslash")
        << win << u"C:\\web"_s << u"a.htm"_s << u"C:\\web\\a.htm"_s;
    QTest::newRow("win folder with backslash")
        << win << u"C:\\web\\"_s << u"a.htm"_s << u"C:\\web\\a.htm"_s;
    QTest::newRow("win no file name") << win << u"C:\\web"_s << QString() << u"C:\\web\\"_s;
    QTest::newRow("win empty gives a backslash") << win << QString() << QString() << u"\\"_s;
#ifdef Q_OS_WIN
    // The Windows style is the system's own there, which takes "/" for a separator too.
    QTest::newRow("win slash is a separator here")
        << win << u"C:/web/"_s << u"a"_s << u"C:/web/a"_s;
    QTest::newRow("native is the Windows style")
        << native << u"C:\\web"_s << u"a.htm"_s << u"C:\\web\\a.htm"_s;
    QTest::newRow("native empty gives a backslash") << native << QString() << QString() << u"\\"_s;
#else
    QTest::newRow("win slash is no separator") << win << u"C:/web/"_s << u"a"_s << u"C:/web/\\a"_s;
    QTest::newRow("native folder") << native << u"/home/a"_s << u"b.htm"_s << u"/home/a/b.htm"_s;
    QTest::newRow("native folder with slash")
        << native << u"/home/a/"_s << u"b.htm"_s << u"/home/a/b.htm"_s;
    QTest::newRow("native root") << native << u"/"_s << u"b.htm"_s << u"/b.htm"_s;
    QTest::newRow("native empty gives a slash") << native << QString() << QString() << u"/"_s;
#endif
}

void tst_cPath::fullPathName()
{
    QFETCH(cPath::Style, style);
    QFETCH(QString, pathName);
    QFETCH(QString, fileName);
    QFETCH(QString, full);

    QCOMPARE(cPath(style).GetFullPathName(pathName, fileName), full);
}

void tst_cPath::shortPathName()
{
    TestProgramFolder dir;
    dir.write(u"日記 page.htm"_s, "x");

    QCOMPARE(pathOf(dir.filePath(u"日記 page.htm"_s), cPath::Style::Native).GetShortPathName(),
        dir.filePath(u"日記 page.htm"_s));
    QCOMPARE(pathOf(dir.path(), cPath::Style::Native).GetShortPathName(), dir.path());
    QCOMPARE(
        pathOf(dir.filePath(u"missing.htm"_s), cPath::Style::Native).GetShortPathName(), QString());
    QCOMPARE(cPath().GetShortPathName(), QString());
}

QTEST_GUILESS_MAIN(tst_cPath)
#include "tst_cpath.moc"
