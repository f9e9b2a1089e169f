#include "app/ini.h"
#include "diary/ProgramFiles.h"
#include "pages/HistoryPageWriter.h"
#include "platform/TextCodec.h"
#include "support/CodecTables.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"
#include "support/TestProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

const QByteArray Template = "<html>\r\n<body>\r\n<!--ここに追加-->\r\n</body>\r\n</html>\r\n";

// The template with the given block lines after its marker line.
QByteArray pageWith(const QByteArray &blockLines)
{
    return "<html>\r\n<body>\r\n<!--ここに追加-->\r\n" + blockLines + "</body>\r\n</html>\r\n";
}

// Every file below folder with its bytes, links shown as where they point.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(
        folder, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        files.insert(path,
            info.isSymLink() ? "-> " + QFile::encodeName(info.symLinkTarget())
                             : TestFiles::read(path));
    }
    return files;
}

} // namespace

class tst_HistoryPageWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void firstRunStartsFromTheTemplate();
    void secondRunPutsItsBlockAboveTheFirst();
    void historyText_data();
    void historyText();
    void everyMarkerLineGetsTheBlock();
    void missingFolder_data();
    void missingFolder();
    void folderTextNamingAFile();
    void emptyFileNameEndsSilently();
    void missingTemplate();
    void failingWriteKeepsTheOldPage();
    void pageInTheTemplatesEncoding();
    void oddCp932BytesOfThePageAreKept_data();
    void oddCp932BytesOfThePageAreKept();
    void pageWithoutMarkerIsNotWritten_data();
    void pageWithoutMarkerIsNotWritten();
    void programsOwnFilesAreRefused_data();
    void programsOwnFilesAreRefused();

private:
    HistoryPageWriter::Outcome write(
        const QString &page, const QString &date, const QString &history);

    std::unique_ptr<TestProgramFolder> program_;
    std::unique_ptr<QTemporaryDir> site_;
    QString page_;
    TextCodec codec_ = TextCodec::system();
    std::unique_ptr<ini> settings_;
    std::unique_ptr<ProgramFiles> own_;
};

void tst_HistoryPageWriter::init()
{
    program_ = std::make_unique<TestProgramFolder>();
    site_ = std::make_unique<QTemporaryDir>();
    program_->write(QStringLiteral("html.txt"), Template);
    page_ = site_->filePath(QStringLiteral("history.htm"));
    settings_ = std::make_unique<ini>(program_->folder(), codec_);
    own_ = std::make_unique<ProgramFiles>(program_->folder(), *settings_);
}

HistoryPageWriter::Outcome tst_HistoryPageWriter::write(
    const QString &page, const QString &date, const QString &history)
{
    return HistoryPageWriter(program_->folder(), codec_, *own_)
        .write(site_->path(), page, date, history);
}

void tst_HistoryPageWriter::firstRunStartsFromTheTemplate()
{
    QCOMPARE(
        write(page_, QStringLiteral("2002/11/05"), QStringLiteral("index.htmを更新しました。\r\n")),
        HistoryPageWriter::Outcome::Written);
    QCOMPARE(TestFiles::read(page_),
        pageWith("<H1>2002/11/05</H1>\r\n<H2>index.htmを更新しました。\r<BR>\n</H2>\r\n"));
    QVERIFY(!program_->exists(QStringLiteral("temp.tmp")));
    QCOMPARE(program_->read(QStringLiteral("html.txt")), Template);
}

void tst_HistoryPageWriter::secondRunPutsItsBlockAboveTheFirst()
{
    QCOMPARE(write(page_, QStringLiteral("2002/11/05"), QStringLiteral("a.htm")),
        HistoryPageWriter::Outcome::Written);
    // The page is its own template now: a changed html.txt plays no part.
    program_->write(QStringLiteral("html.txt"), "changed\r\n<!--ここに追加-->\r\n");
    QCOMPARE(write(page_, QStringLiteral("2002/11/20"), QStringLiteral("b.htm")),
        HistoryPageWriter::Outcome::Written);
    QCOMPARE(TestFiles::read(page_),
        pageWith("<H1>2002/11/20</H1>\r\n<H2>b.htm</H2>\r\n"
                 "<H1>2002/11/05</H1>\r\n<H2>a.htm</H2>\r\n"));
    QVERIFY(!program_->exists(QStringLiteral("temp.tmp")));
}

void tst_HistoryPageWriter::historyText_data()
{
    QTest::addColumn<QString>("history");
    QTest::addColumn<QByteArray>("blockLines");
    QTest::newRow("two lines") << QStringLiteral(
        "index.htmを更新しました。\r\nlogo.gifを差し替えました。\r\n")
                               << QByteArray(
                                      "<H1>2002/11/05</H1>\r\n<H2>index.htmを更新しました。\r<BR>\n"
                                      "logo.gifを差し替えました。\r<BR>\n</H2>\r\n");
    QTest::newRow("empty history still writes the block")
        << QString() << QByteArray("<H1>2002/11/05</H1>\r\n<H2></H2>\r\n");
    QTest::newRow("markup stays markup") << QStringLiteral(
        "<b>new</b>") << QByteArray("<H1>2002/11/05</H1>\r\n<H2><b>new</b></H2>\r\n");
}

void tst_HistoryPageWriter::historyText()
{
    QFETCH(QString, history);
    QFETCH(QByteArray, blockLines);
    QCOMPARE(
        write(page_, QStringLiteral("2002/11/05"), history), HistoryPageWriter::Outcome::Written);
    QCOMPARE(TestFiles::read(page_), pageWith(blockLines));
}

void tst_HistoryPageWriter::everyMarkerLineGetsTheBlock()
{
    program_->write(QStringLiteral("html.txt"), "<!--ここに追加-->\r\n<p><!--ここに追加--></p>");
    QCOMPARE(write(page_, QStringLiteral("d"), QStringLiteral("t")),
        HistoryPageWriter::Outcome::Written);
    QCOMPARE(TestFiles::read(page_),
        QByteArray("<!--ここに追加-->\r\n<H1>d</H1>\r\n<H2>t</H2>\r\n"
                   "<p><!--ここに追加--></p>\r\n<H1>d</H1>\r\n<H2>t</H2>\r\n"));
}

void tst_HistoryPageWriter::missingFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("no such folder") << "/nonexistent/larkpage-site";
    QTest::newRow("empty folder text") << "";
}

void tst_HistoryPageWriter::missingFolder()
{
    QFETCH(QString, folder);
    const HistoryPageWriter writer(program_->folder(), codec_, *own_);
    QCOMPARE(writer.write(folder, page_, QStringLiteral("2002/11/05"), QStringLiteral("a")),
        HistoryPageWriter::Outcome::Failed);
    QVERIFY(!QFile::exists(page_));
    QVERIFY(!program_->exists(QStringLiteral("temp.tmp")));
}

// The folder check asks only that something of the name exists.
void tst_HistoryPageWriter::folderTextNamingAFile()
{
    const QString file = site_->filePath(QStringLiteral("index.htm"));
    TestFiles::write(file, "x");
    const HistoryPageWriter writer(program_->folder(), codec_, *own_);
    QCOMPARE(writer.write(file, page_, QStringLiteral("2002/11/05"), QStringLiteral("a")),
        HistoryPageWriter::Outcome::Written);
    QCOMPARE(TestFiles::read(page_), pageWith("<H1>2002/11/05</H1>\r\n<H2>a</H2>\r\n"));
    QVERIFY(!program_->exists(QStringLiteral("temp.tmp")));
}

void tst_HistoryPageWriter::emptyFileNameEndsSilently()
{
    QCOMPARE(write(QString(), QStringLiteral("2002/11/05"), QStringLiteral("a")),
        HistoryPageWriter::Outcome::NoFileName);
    QCOMPARE(program_->read(QStringLiteral("temp.tmp")), Template);
    QCOMPARE(QDir(site_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void tst_HistoryPageWriter::missingTemplate()
{
    QVERIFY(QFile::remove(program_->filePath(QStringLiteral("html.txt"))));
    QCOMPARE(write(page_, QStringLiteral("2002/11/05"), QStringLiteral("a")),
        HistoryPageWriter::Outcome::Failed);
    QVERIFY(!QFile::exists(page_));
}

void tst_HistoryPageWriter::failingWriteKeepsTheOldPage()
{
    const QByteArray old = pageWith("<H1>2002/11/01</H1>\r\n<H2>old.htm</H2>\r\n");
    TestFiles::write(page_, old);
    const QString history = QString(QStringLiteral("x")).repeated(200000);
    HistoryPageWriter::Outcome outcome;
    {
        const FileSizeLimit limit(64 * 1024);
        outcome = write(page_, QStringLiteral("2002/11/05"), history);
    }
    QCOMPARE(outcome, HistoryPageWriter::Outcome::Failed);
    QCOMPARE(TestFiles::read(page_), old);
    QCOMPARE(QDir(site_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
        QStringList { "history.htm" });
}

void tst_HistoryPageWriter::pageInTheTemplatesEncoding()
{
    // A page brought over from the Japanese Windows edition stays in code page 932.
    const QByteArray cp932Page
        = TextCodec::encode(QString::fromUtf8(pageWith("<H1>2002/11/01</H1>\r\n<H2>古い</H2>\r\n")),
            TextEncoding::Cp932);
    TestFiles::write(page_, cp932Page);
    QCOMPARE(write(page_, QStringLiteral("2002/11/05"), QStringLiteral("新しい")),
        HistoryPageWriter::Outcome::Written);
    QCOMPARE(TestFiles::read(page_),
        TextCodec::encode(QString::fromUtf8(pageWith("<H1>2002/11/05</H1>\r\n<H2>新しい</H2>\r\n"
                                                     "<H1>2002/11/01</H1>\r\n<H2>古い</H2>\r\n")),
            TextEncoding::Cp932));
}

// A history page from the Windows edition with a byte code page 932 has no character for keeps
// its marker, its past and that byte; the new block goes in in code page 932.
void tst_HistoryPageWriter::oddCp932BytesOfThePageAreKept_data()
{
    QTest::addColumn<QByteArray>("odd");
    QTest::newRow("0x80") << hex("80");
    QTest::newRow("0xFD") << hex("fd");
    QTest::newRow("unassigned pair 85 40") << hex("8540");
}

void tst_HistoryPageWriter::oddCp932BytesOfThePageAreKept()
{
    QFETCH(QByteArray, odd);
    const auto cp932 = [](const char *utf8) {
        return TextCodec::encode(QString::fromUtf8(utf8), TextEncoding::Cp932);
    };
    const QByteArray past = cp932("<H1>2002/11/01</H1>\r\n<H2>古い") + odd + cp932("記録</H2>\r\n");
    TestFiles::write(
        page_, cp932(pageWith("").constData()).replace(cp932("</body>"), past + cp932("</body>")));
    QCOMPARE(write(page_, QStringLiteral("2002/11/05"), QStringLiteral("新しい")),
        HistoryPageWriter::Outcome::Written);
    QCOMPARE(TestFiles::read(page_),
        cp932(pageWith("<H1>2002/11/05</H1>\r\n<H2>新しい</H2>\r\n").constData())
            .replace(cp932("</body>"), past + cp932("</body>")));
}

void tst_HistoryPageWriter::pageWithoutMarkerIsNotWritten_data()
{
    QTest::addColumn<bool>("pageExists"); // else the page starts from html.txt
    QTest::newRow("existing page without the marker") << true;
    QTest::newRow("template without the marker, no page yet") << false;
}

void tst_HistoryPageWriter::pageWithoutMarkerIsNotWritten()
{
    QFETCH(bool, pageExists);
    const QByteArray noMarker = "<html>\r\n<body>\r\n</body>\r\n</html>\r\n";
    if (pageExists)
        TestFiles::write(page_, noMarker);
    else
        program_->write(QStringLiteral("html.txt"), noMarker);
    QCOMPARE(write(page_, QStringLiteral("2002/11/05"), QStringLiteral("a.htm")),
        HistoryPageWriter::Outcome::NoMarker);
    QCOMPARE(QFile::exists(page_), pageExists);
    if (pageExists)
        QCOMPARE(TestFiles::read(page_), noMarker);
    QVERIFY(!program_->exists(QStringLiteral("temp.tmp")));
}

// Each of the program's own files, however it is named, is refused as the page: nothing is
// written anywhere, no work file is made.
void tst_HistoryPageWriter::programsOwnFilesAreRefused_data()
{
    QTest::addColumn<QString>("target"); // below the program folder, or "site:" below the site
    QTest::addColumn<QString>("link"); // "symlink" or "hardlink": the page is a link to target
    QTest::newRow("month file") << "nikki/200211.mdb"
                                << "";
    QTest::newRow("month file written with ..") << "temprate/../nikki/200211.mdb"
                                                << "";
    QTest::newRow("month file through a symbolic link") << "nikki/200211.mdb"
                                                        << "symlink";
    QTest::newRow("month file through a hard link") << "nikki/200211.mdb"
                                                    << "hardlink";
    QTest::newRow("the file a month file links to") << "site:synced-200210.mdb"
                                                    << "monthlink";
    QTest::newRow("month not saved yet") << "nikki/200212.mdb"
                                         << "";
    QTest::newRow("settings file") << "larkpage.ini"
                                   << "";
    QTest::newRow("page template") << "html.txt"
                                   << "";
    QTest::newRow("template") << "temprate/日記.tpr"
                              << "";
    QTest::newRow("default template elsewhere") << "site:default.tpr"
                                                << "";
    QTest::newRow("lock file") << "larkpage.lock"
                               << "";
    QTest::newRow("history work file") << "temp.tmp"
                                       << "";
    QTest::newRow("compaction work file") << "ndb.mdb"
                                          << "";
    QTest::newRow("recovery file") << "recovery-20021105-090307.txt"
                                   << "";
    QTest::newRow("entry draft") << "draft.txt"
                                 << "";
    QTest::newRow("entry draft not written yet") << "draft.txt.new"
                                                 << "";
    QTest::newRow("entry draft kept aside") << "draft-kept-20021105-090307.txt"
                                            << "";
    QTest::newRow("backup in the remembered backup folder")
        << "site:larkpage-backup-20021104-090000.zip"
        << "";
    QTest::newRow("automatic backup's record") << "autobackup.txt"
                                               << "";
    QTest::newRow("record of the months looked at for Jet files") << "jetchecked.txt"
                                                                  << "";
}

void tst_HistoryPageWriter::programsOwnFilesAreRefused()
{
    QFETCH(QString, target);
    QFETCH(QString, link);
    program_->write(QStringLiteral("nikki/200211.mdb"), "the month's rows");
    program_->write(QStringLiteral("temprate/日記.tpr"), "template");
    program_->write(QStringLiteral("larkpage.lock"), "4242");
    program_->write(QStringLiteral("recovery-20021105-090307.txt"), "rescued text");
    program_->write(QStringLiteral("draft.txt"), "the text being typed");
    program_->write(QStringLiteral("draft-kept-20021105-090307.txt"), "a draft kept aside");
    TestFiles::write(site_->filePath(QStringLiteral("default.tpr")), "default template");
    QVERIFY(settings_->iniwrite("temprate", "file", site_->filePath(QStringLiteral("default.tpr")))
        != 0);
    TestFiles::write(site_->filePath(QStringLiteral("larkpage-backup-20021104-090000.zip")), "zip");
    program_->write(QStringLiteral("autobackup.txt"), "auto-20021104-090000.zip\n");
    program_->write(QStringLiteral("jetchecked.txt"), "end\n");
    QVERIFY(settings_->iniwrite("backup", "folder", site_->path()) != 0);

    QString page = target.startsWith(QLatin1String("site:"))
        ? site_->filePath(target.mid(5))
        : program_->path() + QLatin1Char('/') + target;
    if (link == "monthlink") {
        TestFiles::write(page, "October's rows, kept in a synced folder");
        if (const QString why = TestFiles::noLinksHere(); !why.isEmpty())
            QSKIP(qPrintable(why));
        QVERIFY(TestFiles::symlink(page, program_->filePath(QStringLiteral("nikki/200210.mdb"))));
    } else if (!link.isEmpty()) {
        const QString linked = site_->filePath(QStringLiteral("linked.htm"));
        if (link == "symlink") {
            if (const QString why = TestFiles::noLinksHere(); !why.isEmpty())
                QSKIP(qPrintable(why));
            QVERIFY(TestFiles::symlink(page, linked));
        } else {
            QVERIFY(TestFiles::hardLink(page, linked));
        }
        page = linked;
    }
    const QMap<QString, QByteArray> programBefore = snapshot(program_->path());
    const QMap<QString, QByteArray> siteBefore = snapshot(site_->path());
    QCOMPARE(write(page, QStringLiteral("2002/11/05"), QStringLiteral("a.htm")),
        HistoryPageWriter::Outcome::Failed);
    QCOMPARE(snapshot(program_->path()), programBefore);
    QCOMPARE(snapshot(site_->path()), siteBefore);
}

QTEST_GUILESS_MAIN(tst_HistoryPageWriter)
#include "tst_historypagewriter.moc"
