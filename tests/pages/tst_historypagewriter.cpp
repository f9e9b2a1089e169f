#include "pages/HistoryPageWriter.h"
#include "platform/TextCodec.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"
#include "support/TestProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray Template = "<html>\r\n<body>\r\n<!--ここに追加-->\r\n</body>\r\n</html>\r\n";

// The template with the given block lines after its marker line.
QByteArray pageWith(const QByteArray &blockLines)
{
    return "<html>\r\n<body>\r\n<!--ここに追加-->\r\n" + blockLines + "</body>\r\n</html>\r\n";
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

private:
    HistoryPageWriter::Outcome write(
        const QString &page, const QString &date, const QString &history);

    std::unique_ptr<TestProgramFolder> program_;
    std::unique_ptr<QTemporaryDir> site_;
    QString page_;
    TextCodec codec_ = TextCodec::system();
};

void tst_HistoryPageWriter::init()
{
    program_ = std::make_unique<TestProgramFolder>();
    site_ = std::make_unique<QTemporaryDir>();
    program_->write(QStringLiteral("html.txt"), Template);
    page_ = site_->filePath(QStringLiteral("history.htm"));
}

HistoryPageWriter::Outcome tst_HistoryPageWriter::write(
    const QString &page, const QString &date, const QString &history)
{
    return HistoryPageWriter(program_->folder(), codec_).write(site_->path(), page, date, history);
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
    const HistoryPageWriter writer(program_->folder(), codec_);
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
    const HistoryPageWriter writer(program_->folder(), codec_);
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

QTEST_GUILESS_MAIN(tst_HistoryPageWriter)
#include "tst_historypagewriter.moc"
