/*
 * Drives the HTML export dialog through its real widgets and checks what it leaves behind: the
 * page on disk, the stored file name, the messages shown, the paths opened and the calls that end
 * the program. The services behind the dialog are test doubles that record these effects, with a
 * program folder holding the template. The dialog is built by the first helper call that needs it,
 * so a test has to prepare stored settings before it touches a widget. The callback given to the
 * dialog notes how far things had got when it ran, which lets a test check order as well as
 * outcome.
 */
#include "support/FileSizeLimit.h"
#include "support/ScopedCurrentFolder.h"
#include "support/TestFiles.h"
#include "support/TestServices.h"
#include "ui/pages/frmhtml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The last line has no line end, so the tests that expect a plain copy append "\r\n". Entries go
// below the marker's line, and the marker itself stays in the page.
const QByteArray Template = "<html>\r\n<body>\r\n<!--ここに追加-->\r\n</body>\r\n</html>";
const QString NoName = QStringLiteral("ファイル名を指定しなきゃっダメだよ。");
const QString Failure = QStringLiteral("何か変じゃない。ファイル名はあってる？");

} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each function and each
// data row. One object serves the whole run, so state left in a member would reach the next test.
class tst_frmhtml : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void layout();
    void loadsTheStoredName();
    void emptyNameIsRefused();
    void createWritesOpensAndEnds();
    void bareFileNameGoesToTheCurrentFolder();
    void existingPageIsOverwritten();
    void newestTwentyEntriesAfterEachMarker();
    void missingTemplate();
    void templateNamedAsThePage_data();
    void templateNamedAsThePage();
    void failingWriteKeepsTheOldPage();
    void failingMainEntrySaveIsReported();
    void browseStartFolder_data();
    void browseStartFolder();
    void browseCancelledAtFirstUse();
    void browseKeepsItsNameWhileOpen();
    void cancelClosesWithoutWriting();
    void styleOpensTheTemplate();

private:
    // Builds and shows the dialog on first use, then returns the same one until dialog_ is reset.
    frmhtml &dialog();
    QLineEdit *txtfile() { return dialog().findChild<QLineEdit *>(QStringLiteral("txtfile")); }
    void click(const char *button);

    // Declared in order of dependence: services_ comes from ts_, and dialog_ is built on
    // *services_. Destruction has to go the other way.
    std::unique_ptr<TestServices> ts_;
    std::unique_ptr<AppServices> services_;
    std::unique_ptr<frmhtml> dialog_;
    std::unique_ptr<QTemporaryDir> out_;
    // What had happened when the main window's entry was saved.
    struct Save {
        // Number of paths opened by the time the callback ran.
        qsizetype opened;
        int ended;
    };
    QList<Save> saves_;
};

void tst_frmhtml::init()
{
    ts_ = std::make_unique<TestServices>();
    services_ = std::make_unique<AppServices>(ts_->services());
    out_ = std::make_unique<QTemporaryDir>();
    saves_.clear();
    // Gives every test a usable template; a test that needs another one overwrites or removes this
    // file.
    ts_->programFolder.write(QStringLiteral("html.txt"), Template);
}

void tst_frmhtml::cleanup()
{
    // The dialog goes first because it was built on *services_, which in turn came from ts_.
    dialog_.reset();
    services_.reset();
    ts_.reset();
}

frmhtml &tst_frmhtml::dialog()
{
    if (!dialog_) {
        // The lambda reads the counters when it is called, not when the dialog is built, so each
        // saved pair is a snapshot of that moment.
        dialog_ = std::make_unique<frmhtml>(*services_, [this] {
            saves_.append({ ts_->system.opened.size(), ts_->system.endCalls });
        });
        dialog_->show();
    }
    return *dialog_;
}

void tst_frmhtml::click(const char *button)
{
    // Going through dialog() means a click can be the first thing a test does. If the button is
    // missing, the failure is recorded and control returns from this helper alone.
    auto *widget = dialog().findChild<QPushButton *>(QLatin1String(button));
    QVERIFY2(widget, button);
    QTest::mouseClick(widget, Qt::LeftButton);
}

void tst_frmhtml::layout()
{
    QCOMPARE(dialog().windowTitle(), QStringLiteral("html作成"));
    QCOMPARE(dialog().size(), QSize(501, 146));
    // The captions of cmdcancel and cmdstyle are half-width katakana; the full-width forms are
    // different characters and would not compare equal.
    const QList<std::pair<const char *, QString>> buttons { { "cmdopen", "参照" },
        { "cmdok", "作成" }, { "cmdcancel", "ｷｬﾝｾﾙ" }, { "cmdstyle", "ｽﾀｲﾙ変更" } };
    for (const auto &[name, caption] : buttons) {
        auto *button = dialog().findChild<QPushButton *>(QLatin1String(name));
        QVERIFY2(button, name);
        QCOMPARE(button->text(), caption);
    }
    QCOMPARE(dialog().findChild<QPushButton *>("cmdok")->geometry(), QRect(112, 96, 65, 25));
    QCOMPARE(txtfile()->geometry(), QRect(64, 40, 369, 18));
}

void tst_frmhtml::loadsTheStoredName()
{
    // Has to come before txtfile(), which builds the dialog and with it the field's initial text.
    QVERIFY(ts_->settings.iniwrite("html", "file", "/srv/www/diary.htm") != 0);
    QCOMPARE(txtfile()->text(), QStringLiteral("/srv/www/diary.htm"));
}

void tst_frmhtml::emptyNameIsRefused()
{
    dialog();
    click("cmdok");
    QCOMPARE(ts_->dialogs.messages, QStringList { NoName });
    // No settings file at all shows that the name is refused before anything is stored. Unlike the
    // failures tested further down, this one leaves the program running and the dialog open.
    QVERIFY(!QFile::exists(ts_->settings.filePath()));
    QCOMPARE(ts_->system.endCalls, 0);
    QVERIFY(ts_->system.opened.isEmpty());
    QVERIFY(saves_.isEmpty());
    QVERIFY(dialog().isVisible());
}

void tst_frmhtml::createWritesOpensAndEnds()
{
    const QString page = out_->filePath(QStringLiteral("diary.htm"));
    txtfile()->setText(page);
    click("cmdok");
    QCOMPARE(ts_->dialogs.messages, QStringList());
    // No entry anywhere: a copy of the template, every line ending in CR LF.
    QCOMPARE(TestFiles::read(page), Template + "\r\n");
    QCOMPARE(ts_->settings.iniread("html", "file"), page);
    // The folder is opened first, with native separators and a trailing one, then the page under
    // the name as typed.
    QCOMPARE(ts_->system.opened.size(), 2);
    QCOMPARE(
        ts_->system.opened.at(0).path, QDir::toNativeSeparators(out_->path() + QLatin1Char('/')));
    QCOMPARE(ts_->system.opened.at(1).path, page);
    QCOMPARE(ts_->system.endCalls, 1);
    // The main window's entry is saved after the page is shown, before the end.
    QCOMPARE(saves_.size(), 1);
    QCOMPARE(saves_.at(0).opened, 2);
    QCOMPARE(saves_.at(0).ended, 0);
}

void tst_frmhtml::bareFileNameGoesToTheCurrentFolder()
{
    const ScopedCurrentFolder here(out_->path());
    QVERIFY(here.entered());
    txtfile()->setText(QStringLiteral("diary.htm"));
    click("cmdok");
    QCOMPARE(TestFiles::read(out_->filePath(QStringLiteral("diary.htm"))), Template + "\r\n");
    QCOMPARE(ts_->system.opened.size(), 2);
    // A bare name has no folder part, so the first path opened is the empty string, not the
    // current folder's full path.
    QCOMPARE(ts_->system.opened.at(0).path, QString());
    QCOMPARE(ts_->system.opened.at(1).path, QStringLiteral("diary.htm"));
    QCOMPARE(ts_->system.endCalls, 1);
}

void tst_frmhtml::existingPageIsOverwritten()
{
    const QString page = out_->filePath(QStringLiteral("diary.htm"));
    // 43 bytes repeated 100 times make 4300, far more than the new page, so any old text left past
    // the new end would show in the comparison.
    TestFiles::write(page, QByteArray("an older page, much longer than the new one").repeated(100));
    ts_->entries.save(QDate(2002, 11, 3), QStringLiteral("晴れ"));
    txtfile()->setText(page);
    click("cmdok");
    QCOMPARE(ts_->dialogs.messages, QStringList());
    QCOMPARE(QString::fromUtf8(TestFiles::read(page)),
        QStringLiteral("<html>\r\n<body>\r\n<!--ここに追加-->\r\n<H1>2002/11/03</H1>\r\n"
                       "<H2>晴れ</H2>\r\n</body>\r\n</html>\r\n"));
}

void tst_frmhtml::newestTwentyEntriesAfterEachMarker()
{
    // One marker stands alone on its line and the other sits inside a div. The blocks are expected
    // after the whole line, so the second set follows </div> and does not land within it.
    ts_->programFolder.write(QStringLiteral("html.txt"),
        "<!--ここに追加-->\r\n<hr>\r\n<div><!--ここに追加--></div>\r\n");
    // Saves 25 days, oldest first. The page takes the newest 20, so days 25 down to 6 appear and
    // days 1 to 5 are left out.
    for (int day = 1; day <= 25; ++day)
        ts_->entries.save(QDate(2002, 11, day), QStringLiteral("day %1\r\nsecond line").arg(day));
    const QString page = out_->filePath(QStringLiteral("diary.htm"));
    txtfile()->setText(page);
    click("cmdok");

    QString blocks;
    // The <BR> goes between the CR and the LF of a line break inside an entry. The date is padded
    // to two digits while the text is not: day 6 gives 2002/11/06 and "day 6".
    for (int day = 25; day >= 6; --day)
        blocks += QStringLiteral("<H1>2002/11/%1</H1>\r\n<H2>day %2\r<BR>\nsecond line</H2>\r\n")
                      .arg(day, 2, 10, QLatin1Char('0'))
                      .arg(day);
    QCOMPARE(QString::fromUtf8(TestFiles::read(page)),
        "<!--ここに追加-->\r\n" + blocks + "<hr>\r\n<div><!--ここに追加--></div>\r\n" + blocks);
    // After the run, hymd holds the dates in page order, newest first.
    QCOMPARE(dialog().hymd.front(), QStringLiteral("2002/11/25"));
    QCOMPARE(dialog().hymd.back(), QStringLiteral("2002/11/06"));
}

void tst_frmhtml::missingTemplate()
{
    QVERIFY(QFile::remove(ts_->programFolder.filePath(QStringLiteral("html.txt"))));
    const QString page = out_->filePath(QStringLiteral("diary.htm"));
    TestFiles::write(page, "the page as it was\r\n");
    txtfile()->setText(page);
    click("cmdok");
    QCOMPARE(ts_->dialogs.messages, QStringList { Failure });
    QCOMPARE(TestFiles::read(page), QByteArray("the page as it was\r\n"));
    // With a missing template the name is stored all the same, unlike a name refused for pointing
    // at one of the program's own files.
    QCOMPARE(ts_->settings.iniread("html", "file"), page);
    QVERIFY(ts_->system.opened.isEmpty());
    QCOMPARE(ts_->system.endCalls, 1);
    QCOMPARE(saves_.size(), 1);
    QCOMPARE(saves_.at(0).ended, 0);
}

void tst_frmhtml::templateNamedAsThePage_data()
{
    // How the page names one of the program's own files in the program folder.
    QTest::addColumn<QString>("relative");
    QTest::newRow("the template") << "html.txt";
    // Names the same file as the row above with different text, so comparing the strings alone
    // would not catch it.
    QTest::newRow("the template written otherwise") << "./nikki/../html.txt";
    QTest::newRow("a month file") << "nikki/200211.mdb";
    QTest::newRow("a month file through a link") << "diary-link.htm";
    QTest::newRow("the settings file") << "larkpage.ini";
    QTest::newRow("the compaction work file") << "ndb.mdb";
}

void tst_frmhtml::templateNamedAsThePage()
{
    QFETCH(QString, relative);
    // Gives November 2002 an entry, so the rows that name its month file have real content to
    // lose.
    ts_->entries.save(QDate(2002, 11, 3), QStringLiteral("消えては困る日記"));
    if (relative == "diary-link.htm") {
        // Skips just the link row where links cannot be made; the other rows still run, without
        // the link.
        if (const QString why = TestFiles::noLinksHere(); !why.isEmpty())
            QSKIP(qPrintable(why));
    }
    if (TestFiles::noLinksHere().isEmpty()) {
        QVERIFY(TestFiles::symlink(ts_->monthFiles.path(2002, 11),
            ts_->programFolder.filePath(QStringLiteral("diary-link.htm"))));
    }
    // Stores a different name before the dialog exists, so the later comparison of the settings
    // file would reveal the refused name replacing it.
    QVERIFY(ts_->settings.iniwrite("html", "file", "/srv/www/diary.htm") != 0);
    const QString target = ts_->programFolder.path() + QLatin1Char('/') + relative;
    // Recorded, not assumed, because a target need not exist beforehand; a refused name must not
    // create it either.
    const bool existed = QFileInfo::exists(target);
    const QByteArray before = TestFiles::read(target);
    const QByteArray settingsBefore = ts_->programFolder.read(QStringLiteral("larkpage.ini"));
    txtfile()->setText(target);
    click("cmdok");
    QCOMPARE(ts_->dialogs.messages, QStringList { Failure });
    QCOMPARE(QFileInfo::exists(target), existed);
    QCOMPARE(TestFiles::read(target), before);
    QCOMPARE(ts_->programFolder.read(QStringLiteral("html.txt")), Template);
    // The refused name is not stored, nothing is opened, and the program ends as on any failure.
    QCOMPARE(ts_->programFolder.read(QStringLiteral("larkpage.ini")), settingsBefore);
    QVERIFY(ts_->system.opened.isEmpty());
    QCOMPARE(ts_->system.endCalls, 1);
    QCOMPARE(saves_.size(), 1);
}

void tst_frmhtml::failingWriteKeepsTheOldPage()
{
    // A template too big to be written whole under the limit below.
    ts_->programFolder.write(QStringLiteral("html.txt"),
        QByteArray("<p>filler</p>\r\n").repeated(10000) + "<!--ここに追加-->\r\n");
    const QString page = out_->filePath(QStringLiteral("diary.htm"));
    TestFiles::write(page, "the page as it was\r\n");
    txtfile()->setText(page);
    {
        // The template is over 150,000 bytes (15 times 10,000 plus the marker line) against a
        // limit of 65,536. It is written before the limit starts, and the block ends the limit
        // before the results are read.
        const FileSizeLimit limit(64 * 1024);
        click("cmdok");
    }
    QCOMPARE(ts_->dialogs.messages, QStringList { Failure });
    QCOMPARE(TestFiles::read(page), QByteArray("the page as it was\r\n"));
    // The old page is the sole entry, so the failed write left no partial file beside it.
    QCOMPARE(QDir(out_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
        QStringList { "diary.htm" });
    QCOMPARE(ts_->system.endCalls, 1);
}

void tst_frmhtml::failingMainEntrySaveIsReported()
{
    const QString page = out_->filePath(QStringLiteral("diary.htm"));
    // Needs its own dialog because dialog() passes a callback that does not throw. The buttons are
    // therefore pressed directly, as the click() helper would act on the shared dialog.
    frmhtml form(*services_, [] { throw LarkError(75, QStringLiteral("disk gone")); });
    form.findChild<QLineEdit *>(QStringLiteral("txtfile"))->setText(page);
    form.findChild<QPushButton *>(QStringLiteral("cmdok"))->click();
    QCOMPARE(ts_->dialogs.messages,
        QStringList { ErrorBoundary::messageText(LarkError(75, QStringLiteral("disk gone"))) });
    // The page was already written when the callback threw. The error becomes a message and the
    // program still ends.
    QVERIFY(QFile::exists(page));
    QCOMPARE(ts_->system.endCalls, 1);
}

void tst_frmhtml::browseStartFolder_data()
{
    // Rows carry a kind, not a path, because init() makes a new output folder for each row after
    // this function has run.
    QTest::addColumn<QString>("kind");
    QTest::newRow("a file's path: the system's choice") << "file";
    QTest::newRow("a folder's path: that folder") << "folder";
    QTest::newRow("nothing typed") << "empty";
}

void tst_frmhtml::browseStartFolder()
{
    QFETCH(QString, kind);
    const QString existing = out_->filePath(QStringLiteral("old.htm"));
    TestFiles::write(existing, "x");
    const QString typed = kind == "file" ? existing : kind == "folder" ? out_->path() : QString();
    txtfile()->setText(typed);
    const QString chosen = out_->filePath(QStringLiteral("new.htm"));
    ts_->dialogs.nextFile(chosen);
    click("cmdopen");

    QCOMPARE(ts_->dialogs.saveDialogs.size(), 1);
    const FileDialogState &shown = ts_->dialogs.saveDialogs.at(0);
    // Only a typed folder becomes the start folder; a file's path or an empty field leaves it
    // empty.
    QCOMPARE(shown.initDir, kind == "folder" ? QDir::toNativeSeparators(out_->path()) : QString());
    QCOMPARE(shown.filter, QStringLiteral("htmファイル(*.htm)|*.htm;*.html"));
    QCOMPARE(txtfile()->text(), chosen);
    // Stored at once, before any create.
    QCOMPARE(ts_->settings.iniread("html", "file"), chosen);
    QVERIFY(!QFile::exists(chosen));
}

void tst_frmhtml::browseCancelledAtFirstUse()
{
    QVERIFY(ts_->settings.iniwrite("html", "file", "/srv/www/diary.htm") != 0);
    ts_->dialogs.nextFile(std::nullopt);
    click("cmdopen");
    // On cancel the field takes the Save dialog's own file name, which is empty until something
    // has been chosen. The stored name is left alone.
    QCOMPARE(txtfile()->text(), QString());
    QCOMPARE(ts_->settings.iniread("html", "file"), QStringLiteral("/srv/www/diary.htm"));
}

void tst_frmhtml::browseKeepsItsNameWhileOpen()
{
    const QString chosen = out_->filePath(QStringLiteral("first.htm"));
    ts_->dialogs.nextFile(chosen);
    click("cmdopen");
    // The typed text does not reach the Save dialog: it reopens with first.htm, and cancelling
    // puts that name back over typed.htm.
    txtfile()->setText(QStringLiteral("typed.htm"));
    ts_->dialogs.nextFile(std::nullopt);
    click("cmdopen");
    QCOMPARE(ts_->dialogs.saveDialogs.size(), 2);
    QCOMPARE(ts_->dialogs.saveDialogs.at(1).fileName, chosen);
    QCOMPARE(txtfile()->text(), chosen);
    // A fresh dialog has a fresh Save dialog.
    dialog_.reset();
    ts_->dialogs.nextFile(std::nullopt);
    click("cmdopen");
    QCOMPARE(ts_->dialogs.saveDialogs.at(2).fileName, QString());
}

void tst_frmhtml::cancelClosesWithoutWriting()
{
    txtfile()->setText(out_->filePath(QStringLiteral("diary.htm")));
    click("cmdcancel");
    QVERIFY(!dialog().isVisible());
    // The name typed before cancelling is not stored either.
    QVERIFY(!QFile::exists(ts_->settings.filePath()));
    QCOMPARE(QDir(out_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    QCOMPARE(ts_->system.endCalls, 0);
}

void tst_frmhtml::styleOpensTheTemplate()
{
    click("cmdstyle");
    QCOMPARE(ts_->system.opened.size(), 1);
    QCOMPARE(
        ts_->system.opened.at(0).path, ts_->programFolder.filePath(QStringLiteral("html.txt")));
    QCOMPARE(ts_->system.opened.at(0).workingFolder, ts_->programFolder.path());
    QVERIFY(dialog().isVisible());
    QCOMPARE(ts_->system.endCalls, 0);
    QVERIFY(ts_->dialogs.messages.isEmpty());

    // When the desktop cannot open it, the user is told which file and why.
    const QString page = ts_->programFolder.filePath(QStringLiteral("html.txt"));
    // Makes the next attempt to open this path fail with the given reason, which the message
    // quotes below the file's path.
    ts_->system.openFailures.insert(page,
        QStringLiteral("この種類のファイルを開くプログラムがデスクトップに登録されていません。"));
    click("cmdstyle");
    QCOMPARE(ts_->dialogs.messages,
        QStringList { QStringLiteral("スタイルのファイルを開けませんでした。\n")
            + QDir::toNativeSeparators(page)
            + QStringLiteral(
                "\n\nこの種類のファイルを開くプログラムがデスクトップに登録されていません。") });
    QVERIFY(dialog().isVisible());
}

// Supplies main() with the application object that widgets need. As the Q_OBJECT class is defined
// in a .cpp file, its moc output has to be included after it.
QTEST_MAIN(tst_frmhtml)
#include "tst_frmhtml.moc"
