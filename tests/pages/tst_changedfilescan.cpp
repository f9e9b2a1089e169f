#include "pages/ChangedFileScan.h"
#include "pages/filetime.h"
#include "support/TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QDateTime Changed(QDate(2002, 11, 5), QTime(9, 3, 7));

// A file with the given last-write time (local time).
void writeFile(const QString &path, const QDateTime &written = Changed)
{
    TestFiles::write(path, "x", written);
}

struct Result {
    QStringList lines; // without their CR LF
    QStringList messages; // failure messages, in order
};

Result scan(const ChangedFileScan::Request &request, const QHash<QString, QString> &sentences = {},
    std::function<void(const QString &)> onFolder = {})
{
    ChangedFileScan walk(request, [&](const QString &ext) { return sentences.value(ext); });
    Result result;
    walk.onFolder = std::move(onFolder);
    walk.onFailure = [&](const QString &message) { result.messages << message; };
    walk.run();
    const QString text = walk.takeLines();
    if (!text.isEmpty()) {
        // A helper cannot end the test: the failure is recorded and the lines still compared.
        if (!text.endsWith(QLatin1String("\r\n")))
            QTest::qFail(
                qPrintable(QStringLiteral("no CR LF at the end: ") + text), __FILE__, __LINE__);
        result.lines = text.chopped(2).split(QStringLiteral("\r\n"));
    }
    return result;
}

QStringList namesOf(QStringList lines, const QString &sentence = ChangedFileScan::defaultSentence())
{
    for (QString &line : lines) {
        if (!line.endsWith(sentence))
            QTest::qFail(
                qPrintable(QStringLiteral("no sentence at the end: ") + line), __FILE__, __LINE__);
        line.chop(sentence.size());
    }
    lines.sort();
    return lines;
}

} // namespace

class tst_ChangedFileScan : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void filetimeText_data();
    void filetimeText();
    void filetimeOfWhatHasNoTime();

    void dateComparison_data();
    void dateComparison();

    void exclusion_data();
    void exclusion();

    void sentences();

    void historyPage_data();
    void historyPage();

    void depthFirstInListingOrder();
    void folderThatCannotBeListed();
    void missingFolder_data();
    void missingFolder();
    void links();
    void linkLoop();
};

void tst_ChangedFileScan::filetimeText_data()
{
    QTest::addColumn<QDateTime>("written");
    QTest::addColumn<QString>("expected");
    QTest::newRow("morning, no leading zero on the hour")
        << QDateTime(QDate(2002, 11, 5), QTime(9, 3, 7)) << "2002/11/05 9:03:07";
    QTest::newRow("evening") << QDateTime(QDate(2002, 11, 5), QTime(21, 3, 7))
                             << "2002/11/05 21:03:07";
    QTest::newRow("just after midnight")
        << QDateTime(QDate(2002, 1, 9), QTime(0, 0, 1)) << "2002/01/09 0:00:01";
}

void tst_ChangedFileScan::filetimeText()
{
    QFETCH(QDateTime, written);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.htm"));
    writeFile(path, written);
    QCOMPARE(filetime(path), expected);
}

void tst_ChangedFileScan::filetimeOfWhatHasNoTime()
{
    QTemporaryDir dir;
    QCOMPARE(filetime(dir.filePath(QStringLiteral("missing.htm"))), QString());
    QCOMPARE(filetime(dir.path()), QString());
    QCOMPARE(filetime(QString()), QString());
}

void tst_ChangedFileScan::dateComparison_data()
{
    QTest::addColumn<QDateTime>("written");
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("listed");
    const QDate day(2002, 11, 5);
    QTest::newRow("0:00:01 of the day") << QDateTime(day, QTime(0, 0, 1)) << "2002/11/05" << true;
    QTest::newRow("23:59:59 of the day before")
        << QDateTime(day.addDays(-1), QTime(23, 59, 59)) << "2002/11/05" << false;
    QTest::newRow("later year") << QDateTime(QDate(2003, 1, 1), QTime(12, 0)) << "2002/11/05"
                                << true;
    QTest::newRow("no leading zeros: November counts as later")
        << QDateTime(day, QTime(12, 0)) << "2002/1/5" << true;
    QTest::newRow("no leading zeros: February is earlier")
        << QDateTime(QDate(2002, 2, 5), QTime(12, 0)) << "2002/1/5" << false;
    QTest::newRow("date with a time: that day is left out")
        << QDateTime(day, QTime(23, 0)) << "2002/11/05 9:00" << false;
    QTest::newRow("date with a time: the next day is listed")
        << QDateTime(day.addDays(1), QTime(0, 0, 1)) << "2002/11/05 9:00" << true;
    QTest::newRow("empty date lists everything")
        << QDateTime(QDate(1990, 1, 1), QTime(0, 0)) << "" << true;
}

void tst_ChangedFileScan::dateComparison()
{
    QFETCH(QDateTime, written);
    QFETCH(QString, date);
    QFETCH(bool, listed);
    QTemporaryDir site;
    writeFile(site.filePath(QStringLiteral("index.htm")), written);
    const Result result = scan({ site.path(), date, QString(), QString() });
    QCOMPARE(result.messages, QStringList());
    QCOMPARE(result.lines,
        listed ? QStringList { QStringLiteral("index.htmを更新しました。") } : QStringList());
}

void tst_ChangedFileScan::exclusion_data()
{
    QTest::addColumn<QString>("exclusion");
    QTest::addColumn<QStringList>("listed");
    const QStringList all { "F.GIF", "a.gif", "b.jpg", "c.g", "d.if", "e.jp", "g.png", "h.htm",
        "noext" };
    QTest::newRow("gif；jpg leaves out every run of its characters")
        << "gif；jpg" << QStringList { "g.png", "h.htm" };
    QTest::newRow("GIF is compared with the lower-cased extension")
        << "GIF"
        << QStringList { "F.GIF", "a.gif", "b.jpg", "c.g", "d.if", "e.jp", "g.png", "h.htm" };
    QTest::newRow("html leaves out htm too")
        << "html" << QStringList { "F.GIF", "a.gif", "b.jpg", "c.g", "d.if", "e.jp", "g.png" };
    QTest::newRow("empty exclusion keeps files without extension") << "" << all;
}

void tst_ChangedFileScan::exclusion()
{
    QFETCH(QString, exclusion);
    QFETCH(QStringList, listed);
    QTemporaryDir site;
    for (const char *name :
        { "F.GIF", "a.gif", "b.jpg", "c.g", "d.if", "e.jp", "g.png", "h.htm", "noext" })
        writeFile(site.filePath(QLatin1String(name)));
    const Result result = scan({ site.path(), QStringLiteral("2002/11/05"), exclusion, QString() });
    QCOMPARE(namesOf(result.lines), listed);
}

void tst_ChangedFileScan::sentences()
{
    QTemporaryDir site;
    for (const char *name : { "index.htm", "diary.htm", "logo.GIF", "readme", "photo.png" })
        writeFile(site.filePath(QLatin1String(name)));
    const QHash<QString, QString> stored { { "htm", "を書き直しました。" },
        { "gif", "を差し替えました。" }, { "", "(拡張子なし)" } };
    QStringList asked;
    ChangedFileScan walk({ site.path(), QStringLiteral("2002/11/05"), QString(), QString() },
        [&](const QString &ext) {
            asked << ext;
            return stored.value(ext);
        });
    walk.run();
    QStringList lines = walk.takeLines().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    lines.sort();
    QCOMPARE(lines,
        (QStringList { "diary.htmを書き直しました。", "index.htmを書き直しました。",
            "logo.GIFを差し替えました。", "photo.pngを更新しました。", "readme(拡張子なし)" }));
    QCOMPARE(walk.listedCount(), 5);
    // Each extension is looked up once a scan, in lower case, however many files have it.
    asked.sort();
    QCOMPARE(asked, (QStringList { "", "gif", "htm", "png" }));
    QCOMPARE(walk.takeLines(), QString());
}

void tst_ChangedFileScan::historyPage_data()
{
    QTest::addColumn<QString>("folderSuffix"); // appended to the site's path as typed
    QTest::addColumn<QString>("pageSuffix"); // appended to the site's path for the page
    QTest::addColumn<bool>("listed");
    QTest::newRow("exactly the walked path") << ""
                                             << "/history.htm" << false;
    // Windows' names do not tell letter case apart: there it is the same name.
#ifdef Q_OS_WIN
    const bool otherCaseListed = false;
#else
    const bool otherCaseListed = true;
#endif
    QTest::newRow("other letter case") << ""
                                       << "/HISTORY.htm" << otherCaseListed;
    QTest::newRow("same file, written otherwise") << ""
                                                  << "/./history.htm" << true;
    QTest::newRow("folder ending in a separator: two in a row") << "/"
                                                                << "//history.htm" << false;
    QTest::newRow("folder ending in a separator, page with one") << "/"
                                                                 << "/history.htm" << true;
}

void tst_ChangedFileScan::historyPage()
{
    QFETCH(QString, folderSuffix);
    QFETCH(QString, pageSuffix);
    QFETCH(bool, listed);
    QTemporaryDir site;
    writeFile(site.filePath(QStringLiteral("history.htm")));
    writeFile(site.filePath(QStringLiteral("index.htm")));
    const Result result = scan({ site.path() + folderSuffix, QStringLiteral("2002/11/05"),
        QString(), site.path() + pageSuffix });
    QStringList expected { "index.htm" };
    if (listed)
        expected.prepend(QStringLiteral("history.htm"));
    QCOMPARE(namesOf(result.lines), expected);
}

void tst_ChangedFileScan::depthFirstInListingOrder()
{
    QTemporaryDir site;
    // Files and folders interleaved by name: the files of a folder still come first.
    for (const char *name : { "a1.htm", "m1.htm", "z1.htm", "b/b1.htm", "b/c/c1.htm", "b/k1.htm",
             "n/n1.htm", "y/y1.htm" })
        writeFile(site.filePath(QLatin1String(name)));
    const Result result = scan({ site.path(), QStringLiteral("2002/11/05"), QString(), QString() });
    const QStringList lines = namesOf(result.lines);
    QCOMPARE(lines.size(), 8);

    QStringList names = result.lines;
    for (QString &line : names)
        line.chop(ChangedFileScan::defaultSentence().size());
    // The root's files first, in the order the system lists them (no sorting).
    const QStringList rootFiles = QDir(site.path()).entryList(QDir::Files, QDir::Unsorted);
    QCOMPARE(names.mid(0, 3), rootFiles);
    // Then each subfolder's whole subtree before the next subfolder, in listing order.
    QStringList expected = rootFiles;
    for (const QString &sub :
        QDir(site.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        if (sub == QLatin1String("b")) {
            const QDir b(site.filePath(QStringLiteral("b")));
            expected << b.entryList(QDir::Files, QDir::Unsorted) << QStringLiteral("c1.htm");
        } else {
            expected << sub + QStringLiteral("1.htm");
        }
    }
    QCOMPARE(names, expected);
}

void tst_ChangedFileScan::folderThatCannotBeListed()
{
    QTemporaryDir site;
    for (const char *name : { "top.htm", "p/p.htm", "q/q.htm", "r/r.htm" })
        writeFile(site.filePath(QLatin1String(name)));
    const QStringList order
        = QDir(site.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    QCOMPARE(order.size(), 3);
    // The second subfolder vanishes while the first is being walked.
    // Named as the walk names them: the folder as given, then the system's separator.
    const QString first = site.path() + QDir::separator() + order.at(0);
    const QString second = site.path() + QDir::separator() + order.at(1);
    const Result result = scan({ site.path(), QStringLiteral("2002/11/05"), QString(), QString() },
        {}, [&](const QString &folder) {
            if (folder == first)
                QDir(second).removeRecursively();
        });
    QCOMPARE(result.messages,
        QStringList { "FileGet Error(DIR=" + second + ")　　" + TestFiles::missingFolderWords() });
    QStringList expected { "top.htm", order.at(0) + ".htm", order.at(2) + ".htm" };
    expected.sort();
    QCOMPARE(namesOf(result.lines), expected);
}

void tst_ChangedFileScan::missingFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("no such folder") << "/nonexistent/larkpage-site";
    QTest::newRow("empty folder text") << "";
}

void tst_ChangedFileScan::missingFolder()
{
    QFETCH(QString, folder);
    const Result result = scan({ folder, QString(), QString(), QString() });
    QCOMPARE(result.messages,
        QStringList { "FileGet Error(DIR=" + folder + ")　　" + TestFiles::missingFolderWords() });
    QCOMPARE(result.lines, QStringList());
}

void tst_ChangedFileScan::links()
{
    QTemporaryDir site;
    QTemporaryDir elsewhere;
    writeFile(
        elsewhere.filePath(QStringLiteral("old.htm")), QDateTime(QDate(2001, 1, 1), QTime(0, 0)));
    writeFile(elsewhere.filePath(QStringLiteral("new.htm")));
    if (const QString why = TestFiles::noLinksHere(); !why.isEmpty())
        QSKIP(qPrintable(why));
    QVERIFY(TestFiles::symlink(elsewhere.filePath(QStringLiteral("old.htm")),
        site.filePath(QStringLiteral("old-link.htm"))));
    QVERIFY(TestFiles::symlink(elsewhere.filePath(QStringLiteral("new.htm")),
        site.filePath(QStringLiteral("new-link.htm"))));
    QVERIFY(TestFiles::symlink(elsewhere.filePath(QStringLiteral("gone.htm")),
        site.filePath(QStringLiteral("dangling.htm"))));
    // A link to a file is that file, with its time; a dangling one has no time.
    QCOMPARE(namesOf(scan({ site.path(), QStringLiteral("2002/11/05"), {}, {} }).lines),
        QStringList { "new-link.htm" });
    QCOMPARE(namesOf(scan({ site.path(), QString(), {}, {} }).lines),
        (QStringList { "dangling.htm", "new-link.htm", "old-link.htm" }));
}

void tst_ChangedFileScan::linkLoop()
{
    QTemporaryDir site;
    writeFile(site.filePath(QStringLiteral("index.htm")));
    writeFile(site.filePath(QStringLiteral("a/a.htm")));
    writeFile(site.filePath(QStringLiteral("b/b.htm")));
    QVERIFY(TestFiles::symlink(site.path(), site.filePath(QStringLiteral("a/up"))));
    QVERIFY(TestFiles::symlink(QStringLiteral("../a"), site.filePath(QStringLiteral("b/again"))));
    const Result result = scan({ site.path(), QStringLiteral("2002/11/05"), {}, {} });
    QCOMPARE(result.messages, QStringList());
    QCOMPARE(namesOf(result.lines), (QStringList { "a.htm", "b.htm", "index.htm" }));
}

QTEST_GUILESS_MAIN(tst_ChangedFileScan)
#include "tst_changedfilescan.moc"
