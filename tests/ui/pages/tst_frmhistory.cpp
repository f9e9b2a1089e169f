/*
 * Exercises the change-history dialog, which scans a site folder for changed files, lists them as
 * sentences and inserts them as a block into an HTML page. A test has a temporary site folder and
 * test services that record dialog messages, opened paths and calls to end the program. The form
 * is created at its first use, so settings and files that it should load have to be written before
 * child(), action() or click() is called. Results are then read from the widgets, the settings
 * file and the page on disk.
 */
#include "support/TestFiles.h"
#include "support/TestServices.h"
#include "ui/pages/ScanProgress.h"
#include "ui/pages/frmhistory.h"
#include "ui/pickers/DriveList.h"
#include "ui/pickers/FileList.h"
#include "ui/pickers/FolderList.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Both the program's template and the starting page in several tests. A new block goes below the
// marker line, so the expected pages depend on this text byte for byte, CRLF included.
const QByteArray Template = "<html>\r\n<!--ここに追加-->\r\n</html>\r\n";
const QString BothNeeded = QStringLiteral("拡張子と付加する文章の両方を入れてください。");
const QString WrongInput = QStringLiteral("入力データに間違いがあります。");

// The default time falls on 5 November 2002, the day many tests enter in txtdate, so a file
// written without a time counts as changed. Pass an earlier time for a file that a scan should
// leave out.
void writeFile(const QString &path, const QByteArray &bytes = "x",
    const QDateTime &written = QDateTime(QDate(2002, 11, 5), QTime(9, 3, 7)))
{
    TestFiles::write(path, bytes, written);
}

QStringList rowsOf(const QListWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

// Sorting makes a comparison independent of the order in which a scan visits files and folders.
// Empty parts are dropped because the history text ends with a line break.
QStringList sortedLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.sort();
    return lines;
}

} // namespace

// The slots share the members below, which init() fills anew before a test or data row and
// cleanup() takes down after it, so no state passes from one to the next.
class tst_frmhistory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void layout();
    void firstOpening();
    void loadsTheSavedFields();
    void extensionTable_data();
    void extensionTable();
    void addRow_data();
    void addRow();
    void takeBackNeedsASelectionInTheExtensions();
    void takeBackThenPutBack();
    void takeBackLeavesNoRowSelected();
    void sameExtensionTwiceThenScan();
    void cmdfileOnARootFolder();
    void cmdfileAndCmdfolder();
    void pickersFollowEachOther();
    void scanOfAWrongFolderStillStoresTheFields();
    void twoScansInARow();
    void scanStoresEverythingInOrder();
    void scanThenCreate();
    void createWithTypedHistory();
    void createWithoutTemplate();
    void createWithoutFileName();
    void createOnAPageWithoutMarker();
    void createOverTheMonthFileIsRefused();
    void styleOpensTheTemplate();
    void endAndCloseBox();
    void progressWindowOfALongScan();

private:
    frmhistory &form();
    // The form's child of that name. A missing one fails the test, and an empty object of the
    // type stands in for it so that the test's remaining steps run without a crash: a QVERIFY
    // here would only return from this function, and the caller would use a null pointer.
    template <typename T> T *child(const char *name)
    {
        // The lookup goes through form(), so the first call of child() in a test also creates and
        // shows the window.
        if (T *widget = form().findChild<T *>(QLatin1String(name)))
            return widget;
        QTest::qFail(
            qPrintable(QStringLiteral("the form has no child named %1").arg(QLatin1String(name))),
            __FILE__, __LINE__);
        auto standIn = std::make_unique<T>();
        T *result = standIn.get();
        standIns_.push_back(std::move(standIn));
        return result;
    }
    QAction *action(const char *name) { return child<QAction>(name); }
    void click(const char *button)
    {
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
    }
    // Drops just the window and keeps services and settings. The next form() call builds a new
    // one, which reads back what the old one stored.
    void reopen() { form_.reset(); }

    // Ownership runs downwards: the services are taken from ts_, and the form refers to
    // *services_. An object further down must therefore go before the ones it uses.
    std::unique_ptr<TestServices> ts_;
    std::unique_ptr<AppServices> services_;
    std::unique_ptr<frmhistory> form_;
    std::vector<std::unique_ptr<QObject>> standIns_;
    std::unique_ptr<QTemporaryDir> site_;
    // What had happened by the time the form's callback ran: how many paths had been opened and
    // how many times the program had been told to end. This is how a test can prove the order of
    // the three.
    struct Save {
        qsizetype opened;
        int ended;
    };
    QList<Save> saves_;
};

// The form is left out on purpose of this set-up order: a test first writes its settings, and
// form() creates the window afterwards.
void tst_frmhistory::init()
{
    ts_ = std::make_unique<TestServices>();
    services_ = std::make_unique<AppServices>(ts_->services());
    site_ = std::make_unique<QTemporaryDir>();
    saves_.clear();
    ts_->programFolder.write(QStringLiteral("html.txt"), Template);
}

// The form goes before the services it refers to, and those before ts_, where they came from.
// site_ stays until the next init() replaces it.
void tst_frmhistory::cleanup()
{
    standIns_.clear();
    form_.reset();
    services_.reset();
    ts_.reset();
}

// Creates the window on first call and returns the same one until form_ is reset. The callback
// passed in notes the counts at the moment it runs, not at the end of the test.
frmhistory &tst_frmhistory::form()
{
    if (!form_) {
        form_ = std::make_unique<frmhistory>(*services_, [this] {
            saves_.append({ ts_->system.opened.size(), ts_->system.endCalls });
        });
        form_->show();
    }
    return *form_;
}

// Pins the window's type, size, menu, captions and fonts. The four menu-bar items have no submenu,
// so a click on one runs its command directly.
void tst_frmhistory::layout()
{
    QCOMPARE(form().windowTitle(), QStringLiteral("変更履歴作成"));
    // Out of the task bar, yet one of the program's windows.
    QCOMPARE(form().windowType(), Qt::Tool);
    // Qt does not count a tool window by default when it decides whether the last window has
    // closed; this attribute makes it count.
    QVERIFY(form().testAttribute(Qt::WA_QuitOnClose));
    QCOMPARE(child<QWidget>("client")->size(), QSize(640, 416));
    QCOMPARE(form().centralWidget()->geometry().top(), form().menuBar()->height());

    QStringList captions, names;
    for (QAction *item : form().menuBar()->actions()) {
        captions << item->text();
        names << item->objectName();
        QVERIFY(!item->menu());
    }
    QCOMPARE(captions, (QStringList { "検索", "作成", "スタイル変更", "終了" }));
    QCOMPARE(names, (QStringList { "mnuscan", "mnucrt", "mnuedit", "mnuend" }));

    QCOMPARE(child<QPushButton>("Command1")->text(), QStringLiteral("∥＜"));
    QCOMPARE(child<QPushButton>("Command2")->text(), QStringLiteral("＞∥"));
    QCOMPARE(child<QPushButton>("cmdfile")->text(), QStringLiteral("==>"));
    QCOMPARE(child<QPushButton>("cmdfolder")->text(), QStringLiteral("==>"));
    QCOMPARE(child<QLabel>("Label5")->text(), QStringLiteral("；で区切って指定"));
    QCOMPARE(child<QListWidget>("lstbun")->geometry(), QRect(256, 160, 377, 76));
    auto *history = child<QPlainTextEdit>("txthistory");
    QCOMPARE(history->geometry(), QRect(160, 248, 473, 161));
    QCOMPARE(history->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(history->font().pointSizeF(), 11.25);
    // The layout's faces, drawn in their Linux stand-ins: "ＭＳ 明朝", the vertical-writing
    // "@ＭＳ Ｐゴシック" of the two arrow buttons upright, and "ＭＳ ゴシック".
    QCOMPARE(QFontInfo(history->font()).family(), QStringLiteral("IPAMincho"));
    QCOMPARE(
        QFontInfo(child<QPushButton>("Command1")->font()).family(), QStringLiteral("IPAPGothic"));
    QCOMPARE(QFontInfo(child<QLineEdit>("txtext")->font()).family(), QStringLiteral("IPAGothic"));
    // Nothing but existence is checked for these: child() fails the test for a name it cannot
    // find, so its result can be ignored.
    for (const char *name :
        { "txtfile", "txtfolder", "txtdate", "txtext", "txtext2", "txtbun", "lstext", "File1",
            "Dir1", "Drive1", "Label1", "Label2", "Label3", "Label4", "Label6", "Label7" })
        child<QWidget>(name);
}

// With no settings the fields and lists are empty and the pickers start in the current folder.
// Opening the dialog must not create a settings file either.
void tst_frmhistory::firstOpening()
{
    for (const char *name : { "txtfile", "txtfolder", "txtdate", "txtext", "txtext2", "txtbun" })
        QCOMPARE(child<QLineEdit>(name)->text(), QString());
    QCOMPARE(child<QListWidget>("lstext")->count(), 0);
    QCOMPARE(child<QListWidget>("lstbun")->count(), 0);
    const QString current = QDir::toNativeSeparators(QDir::currentPath());
    QCOMPARE(child<FolderList>("Dir1")->path(), current);
    QCOMPARE(child<FileList>("File1")->path(), current);
    QVERIFY(!QFile::exists(ts_->settings.filePath()));
}

void tst_frmhistory::loadsTheSavedFields()
{
    for (const char *name : { "index.htm", "old.html", "logo.gif", "notes.txt" })
        writeFile(site_->filePath(QLatin1String(name)));
    const QString page = site_->filePath(QStringLiteral("history.htm"));
    // iniwrite gives a nonzero value on success. These writes come before the first child() call,
    // which creates the form and so loads them.
    QVERIFY(ts_->settings.iniwrite("html", "history", page) != 0);
    QVERIFY(ts_->settings.iniwrite("html", "dir", site_->path()) != 0);
    QVERIFY(ts_->settings.iniwrite("html", "date", "2002/11/05") != 0);
    QVERIFY(ts_->settings.iniwrite("html", "ext", "gif；jpg") != 0);
    QCOMPARE(child<QLineEdit>("txtfile")->text(), page);
    QCOMPARE(child<QLineEdit>("txtfolder")->text(), site_->path());
    QCOMPARE(child<QLineEdit>("txtdate")->text(), QStringLiteral("2002/11/05"));
    QCOMPARE(child<QLineEdit>("txtext")->text(), QStringLiteral("gif；jpg"));
    QCOMPARE(child<FolderList>("Dir1")->path(), QDir::toNativeSeparators(site_->path()));
    QCOMPARE(child<FileList>("File1")->path(), QDir::toNativeSeparators(site_->path()));
    // The file picker offers pages alone: logo.gif and notes.txt are left out, even though gif is
    // among the extensions in txtext.
    QCOMPARE(rowsOf(child<FileList>("File1")), (QStringList { "index.htm", "old.html" }));
}

// In the stored list a comma closes an extension instead of separating two, so "htm,gif," has two
// rows and "htm,gif" has one. An empty name inside the list keeps its row, but "htm,," ends after
// htm.
void tst_frmhistory::extensionTable_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("extensions");
    QTest::addColumn<QStringList>("sentences");
    QTest::newRow("htm,gif, with no sentence for gif")
        << "htm,gif," << QStringList { "htm", "gif" } << QStringList { "を書き直しました。", "" };
    QTest::newRow("htm,gif: text after the last comma is not read")
        << "htm,gif" << QStringList { "htm" } << QStringList { "を書き直しました。" };
    QTest::newRow("a lone comma: one empty row")
        << "," << QStringList { "" } << QStringList { "(なし)" };
    QTest::newRow("htm,,: ends at the next-to-last comma")
        << "htm,," << QStringList { "htm" } << QStringList { "を書き直しました。" };
    QTest::newRow("htm,g") << "htm,g" << QStringList { "htm" }
                           << QStringList { "を書き直しました。" };
    QTest::newRow("an empty row inside") << "htm,,gif," << QStringList { "htm", "", "gif" }
                                         << QStringList { "を書き直しました。", "(なし)", "" };
    QTest::newRow("empty list") << "" << QStringList() << QStringList();
}

void tst_frmhistory::extensionTable()
{
    QFETCH(QString, list);
    QFETCH(QStringList, extensions);
    QFETCH(QStringList, sentences);
    // The key "*" holds the list of extensions and the other keys of the section hold a sentence
    // each. The empty key supplies the sentence for an empty row, and gif has no key, so its
    // sentence is empty.
    QVERIFY(ts_->settings.iniwrite("ext", "*", list) != 0);
    QVERIFY(ts_->settings.iniwrite("ext", "htm", "を書き直しました。") != 0);
    QVERIFY(ts_->settings.iniwrite("ext", "", "(なし)") != 0);
    QCOMPARE(rowsOf(child<QListWidget>("lstext")), extensions);
    QCOMPARE(rowsOf(child<QListWidget>("lstbun")), sentences);
}

void tst_frmhistory::addRow_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<bool>("added");
    QTest::newRow("both") << "htm"
                          << "を書き直しました。" << true;
    QTest::newRow("no sentence") << "htm"
                                 << "" << false;
    QTest::newRow("no extension") << ""
                                  << "を書き直しました。" << false;
}

// Starts from one row, gif without a sentence. A successful add appends to both lists and clears
// the two boxes; a refused one shows the message and leaves the boxes as typed, so the user can
// complete them.
void tst_frmhistory::addRow()
{
    QFETCH(QString, extension);
    QFETCH(QString, sentence);
    QFETCH(bool, added);
    QVERIFY(ts_->settings.iniwrite("ext", "*", "gif,") != 0);
    child<QLineEdit>("txtext2")->setText(extension);
    child<QLineEdit>("txtbun")->setText(sentence);
    click("Command1");
    QCOMPARE(ts_->dialogs.messages, added ? QStringList() : QStringList { BothNeeded });
    const QStringList extensions = added ? QStringList { "gif", extension } : QStringList { "gif" };
    const QStringList sentences = added ? QStringList { "", sentence } : QStringList { "" };
    QCOMPARE(rowsOf(child<QListWidget>("lstext")), extensions);
    QCOMPARE(rowsOf(child<QListWidget>("lstbun")), sentences);
    QCOMPARE(child<QLineEdit>("txtext2")->text(), added ? QString() : extension);
    QCOMPARE(child<QLineEdit>("txtbun")->text(), added ? QString() : sentence);
    // Nothing is stored before the next scan.
    QCOMPARE(ts_->settings.iniread("ext", "*"), QStringLiteral("gif,"));
    QCOMPARE(ts_->settings.iniread("ext", "htm"), QString());
}

// The two lists run in parallel, but the selection in lstext decides which row is taken back.
// Selecting the gif sentence in lstbun must change no list, no box and no stored sentence.
void tst_frmhistory::takeBackNeedsASelectionInTheExtensions()
{
    QVERIFY(ts_->settings.iniwrite("ext", "*", "htm,gif,") != 0);
    QVERIFY(ts_->settings.iniwrite("ext", "gif", "を差し替えました。") != 0);
    auto *sentences = child<QListWidget>("lstbun");
    sentences->setCurrentRow(1);
    QVERIFY(sentences->item(1)->isSelected());
    click("Command2");
    QCOMPARE(rowsOf(child<QListWidget>("lstext")), (QStringList { "htm", "gif" }));
    QCOMPARE(rowsOf(sentences), (QStringList { "", "を差し替えました。" }));
    QCOMPARE(child<QLineEdit>("txtext2")->text(), QString());
    QCOMPARE(ts_->settings.iniread("ext", "gif"), QStringLiteral("を差し替えました。"));
}

// Taking a row back removes it from both lists and moves its texts into the boxes. Adding it again
// appends it, so htm, gif, png becomes htm, png, gif and the sentences move along with it.
void tst_frmhistory::takeBackThenPutBack()
{
    QVERIFY(ts_->settings.iniwrite("ext", "*", "htm,gif,png,") != 0);
    QVERIFY(ts_->settings.iniwrite("ext", "htm", "を書き直しました。") != 0);
    QVERIFY(ts_->settings.iniwrite("ext", "gif", "を差し替えました。") != 0);
    auto *extensions = child<QListWidget>("lstext");
    extensions->setCurrentRow(1);
    click("Command2");
    QCOMPARE(child<QLineEdit>("txtext2")->text(), QStringLiteral("gif"));
    QCOMPARE(child<QLineEdit>("txtbun")->text(), QStringLiteral("を差し替えました。"));
    QCOMPARE(rowsOf(extensions), (QStringList { "htm", "png" }));
    QCOMPARE(rowsOf(child<QListWidget>("lstbun")), (QStringList { "を書き直しました。", "" }));
    // The sentence is erased at once; the list key waits for the next scan.
    QCOMPARE(ts_->settings.iniread("ext", "gif"), QString());
    QCOMPARE(ts_->settings.iniread("ext", "*"), QStringLiteral("htm,gif,png,"));

    click("Command1");
    QCOMPARE(rowsOf(extensions), (QStringList { "htm", "png", "gif" }));
    QCOMPARE(rowsOf(child<QListWidget>("lstbun")),
        (QStringList { "を書き直しました。", "", "を差し替えました。" }));
}

// The row taken back was the selected one: a second "＞∥" finds none and changes nothing.
void tst_frmhistory::takeBackLeavesNoRowSelected()
{
    QVERIFY(ts_->settings.iniwrite("ext", "*", "htm,gif,png,") != 0);
    QVERIFY(ts_->settings.iniwrite("ext", "gif", "を差し替えました。") != 0);
    QVERIFY(ts_->settings.iniwrite("ext", "png", "を描き直しました。") != 0);
    auto *extensions = child<QListWidget>("lstext");
    // A real click is sent to the viewport, because visualItemRect() gives viewport coordinates
    // and the list's items receive their mouse events there.
    QTest::mouseClick(extensions->viewport(), Qt::LeftButton, {},
        extensions->visualItemRect(extensions->item(1)).center());
    QCOMPARE(extensions->selectedItems().size(), 1);
    click("Command2");
    // A QListWidget can move its selection to a neighbour when the current row goes. If that
    // happened, the second click would take back png as well and erase its stored sentence, which
    // the last check below would show.
    QCOMPARE(extensions->selectedItems(), QList<QListWidgetItem *>());
    click("Command2");
    QCOMPARE(rowsOf(extensions), (QStringList { "htm", "png" }));
    QCOMPARE(rowsOf(child<QListWidget>("lstbun")), (QStringList { "", "を描き直しました。" }));
    QCOMPARE(child<QLineEdit>("txtext2")->text(), QStringLiteral("gif"));
    QCOMPARE(child<QLineEdit>("txtbun")->text(), QStringLiteral("を差し替えました。"));
    QCOMPARE(ts_->settings.iniread("ext", "png"), QStringLiteral("を描き直しました。"));
}

// Two rows may share an extension, but they share one settings key too, so the sentence written
// last replaces the first. The file is still reported once, and after reopening both rows show the
// surviving sentence.
void tst_frmhistory::sameExtensionTwiceThenScan()
{
    writeFile(site_->filePath(QStringLiteral("index.htm")));
    child<QLineEdit>("txtfolder")->setText(site_->path());
    for (const char *sentence : { "を直しました。", "を書き直しました。" }) {
        child<QLineEdit>("txtext2")->setText(QStringLiteral("htm"));
        child<QLineEdit>("txtbun")->setText(QString::fromUtf8(sentence));
        click("Command1");
    }
    // txtdate was left empty, and the scan still lists the file.
    action("mnuscan")->trigger();
    QCOMPARE(ts_->settings.iniread("ext", "*"), QStringLiteral("htm,htm,"));
    QCOMPARE(ts_->settings.iniread("ext", "htm"), QStringLiteral("を書き直しました。"));
    QCOMPARE(child<QPlainTextEdit>("txthistory")->toPlainText(),
        QStringLiteral("index.htmを書き直しました。\n"));

    reopen();
    QCOMPARE(rowsOf(child<QListWidget>("lstext")), (QStringList { "htm", "htm" }));
    QCOMPARE(rowsOf(child<QListWidget>("lstbun")),
        (QStringList { "を書き直しました。", "を書き直しました。" }));
    QCOMPARE(child<QLineEdit>("txtfolder")->text(), site_->path());
}

void tst_frmhistory::cmdfileOnARootFolder()
{
    QVERIFY(ts_->settings.iniwrite("html", "dir", "/") != 0);
    // "/" is the root of the current drive on Windows.
#ifdef Q_OS_WIN
    const QString root = QDir::toNativeSeparators(QDir::currentPath().left(3));
#else
    const QString root = QStringLiteral("/");
#endif
    QCOMPARE(child<FileList>("File1")->path(), root);
    click("cmdfile");
    // With no file selected the button gives the folder plus a separator. The separator is added
    // even after a root that already ends in one, so on Linux the expected text is "//".
    QCOMPARE(child<QLineEdit>("txtfile")->text(), root + QDir::separator());
}

void tst_frmhistory::cmdfileAndCmdfolder()
{
    writeFile(site_->filePath(QStringLiteral("history.htm")));
    writeFile(site_->filePath(QStringLiteral("index.htm")));
    QVERIFY(ts_->settings.iniwrite("html", "dir", site_->path()) != 0);
    // The field was loaded with the site's path. It is emptied so that the last check can succeed
    // only through cmdfolder.
    child<QLineEdit>("txtfolder")->clear();
    auto *files = child<FileList>("File1");
    // Nothing is selected yet, so the result is the folder with a trailing separator, ready for a
    // file name to be typed.
    click("cmdfile");
    QCOMPARE(child<QLineEdit>("txtfile")->text(),
        QDir::toNativeSeparators(site_->path() + QLatin1Char('/')));
    // Row 0 is history.htm, which sorts before index.htm. With a selection the button gives the
    // full path of that file.
    files->setCurrentRow(0);
    click("cmdfile");
    QCOMPARE(child<QLineEdit>("txtfile")->text(),
        QDir::toNativeSeparators(site_->filePath(QStringLiteral("history.htm"))));
    click("cmdfolder");
    QCOMPARE(child<QLineEdit>("txtfolder")->text(), QDir::toNativeSeparators(site_->path()));
}

// Changes run from drive to folder to files, and from the folder list back to the drive list. A
// drive also remembers its own last folder, so the order of the steps matters: sub must be opened
// before leaving the second drive for the later return to find it.
void tst_frmhistory::pickersFollowEachOther()
{
    writeFile(site_->filePath(QStringLiteral("index.htm")));
    writeFile(site_->filePath(QStringLiteral("sub/page.html")));
    // The first drive: the one holding the current folder.
#ifdef Q_OS_WIN
    const QString root = QDir::toNativeSeparators(QDir::currentPath().left(3));
#else
    const QString root = QDir::toNativeSeparators(QDir::rootPath());
#endif
    const QString current = QDir::toNativeSeparators(QDir::currentPath());
    const QString sub = site_->filePath(QStringLiteral("sub"));
    auto *drive = child<DriveList>("Drive1");
    auto *dir = child<FolderList>("Dir1");
    auto *files = child<FileList>("File1");
    // The site stands for a second drive.
    drive->setVolumes({ { root, QString(), true }, { site_->path(), QString(), true } });

    // Another drive: the folder list opens it, the file list follows.
    QVERIFY(drive->setDrive(site_->path()));
    QCOMPARE(dir->path(), QDir::toNativeSeparators(site_->path()));
    QCOMPARE(files->path(), QDir::toNativeSeparators(site_->path()));
    QCOMPARE(rowsOf(files), QStringList { "index.htm" });

    // Another folder: the file list follows.
    QVERIFY(dir->setPath(sub));
    QCOMPARE(files->path(), QDir::toNativeSeparators(sub));
    QCOMPARE(rowsOf(files), QStringList { "page.html" });

    // Back to the first drive: its current folder there, then the second drive's again.
    QVERIFY(drive->setDrive(root));
    QCOMPARE(dir->path(), QDir::toNativeSeparators(current));
    QCOMPARE(files->path(), QDir::toNativeSeparators(current));
    QVERIFY(drive->setDrive(site_->path()));
    QCOMPARE(dir->path(), QDir::toNativeSeparators(sub));

    // A folder of another drive opened in the folder list moves the drive list with it.
    QVERIFY(dir->setPath(current));
    QCOMPARE(drive->drive(), root);
    QCOMPARE(files->path(), QDir::toNativeSeparators(current));
}

// The fields are stored even though the folder cannot be read, so the user does not have to type
// them again. The message names the folder and the reason, and the history stays empty.
void tst_frmhistory::scanOfAWrongFolderStillStoresTheFields()
{
    child<QLineEdit>("txtfile")->setText(QStringLiteral("/srv/www/history.htm"));
    child<QLineEdit>("txtfolder")->setText(QStringLiteral("/nonexistent/site"));
    child<QLineEdit>("txtdate")->setText(QStringLiteral("2002/11/05"));
    child<QLineEdit>("txtext")->setText(QStringLiteral("gif"));
    action("mnuscan")->trigger();
    QCOMPARE(ts_->dialogs.messages,
        QStringList {
            "FileGet Error(DIR=/nonexistent/site)　　" + TestFiles::missingFolderWords() });
    QCOMPARE(ts_->settings.iniread("html", "history"), QStringLiteral("/srv/www/history.htm"));
    QCOMPARE(ts_->settings.iniread("html", "dir"), QStringLiteral("/nonexistent/site"));
    QCOMPARE(ts_->settings.iniread("html", "date"), QStringLiteral("2002/11/05"));
    QCOMPARE(ts_->settings.iniread("html", "ext"), QStringLiteral("gif"));
    // No extension rows were entered, so the list reads back as empty.
    QCOMPARE(ts_->settings.iniread("ext", "*"), QString());
    QVERIFY(child<QPlainTextEdit>("txthistory")->toPlainText().isEmpty());
}

void tst_frmhistory::twoScansInARow()
{
    writeFile(site_->filePath(QStringLiteral("index.htm")));
    writeFile(site_->filePath(QStringLiteral("sub/page.html")));
    // Last written one second before the date entered below begins, so this file marks the
    // boundary: the scan must leave it out.
    writeFile(site_->filePath(QStringLiteral("old.htm")), "x",
        QDateTime(QDate(2002, 11, 4), QTime(23, 59, 59)));
    child<QLineEdit>("txtfolder")->setText(site_->path());
    child<QLineEdit>("txtdate")->setText(QStringLiteral("2002/11/05"));
    action("mnuscan")->trigger();
    const QString once = child<QPlainTextEdit>("txthistory")->toPlainText();
    // The scan goes into subfolders and lists page.html without its folder. Neither extension has
    // a sentence in the table, so both files get the wording を更新しました。
    QCOMPARE(sortedLines(once),
        (QStringList { "index.htmを更新しました。", "page.htmlを更新しました。" }));
    action("mnuscan")->trigger();
    // A scan adds to the history instead of replacing it. The exact doubling also requires both
    // scans to visit the files in the same order.
    QCOMPARE(child<QPlainTextEdit>("txthistory")->toPlainText(), once + once);
    QCOMPARE(ts_->dialogs.messages, QStringList());
}

// A settings file made afresh shows the order of the writes: its sections in the order they were
// first written, the keys of a section in the order they were first written.
void tst_frmhistory::scanStoresEverythingInOrder()
{
    writeFile(site_->filePath(QStringLiteral("index.htm")));
    const QString page = site_->filePath(QStringLiteral("history.htm"));
    for (const auto &[extension, sentence] :
        { std::pair { "htm", "を書き直しました。" }, std::pair { "gif", "を差し替えました。" } }) {
        child<QLineEdit>("txtext2")->setText(QString::fromUtf8(extension));
        child<QLineEdit>("txtbun")->setText(QString::fromUtf8(sentence));
        click("Command1");
    }
    child<QLineEdit>("txtfile")->setText(page);
    child<QLineEdit>("txtfolder")->setText(site_->path());
    child<QLineEdit>("txtdate")->setText(QStringLiteral("2002/11/05"));
    child<QLineEdit>("txtext")->setText(QStringLiteral("png；jpg"));
    // Adding rows stores nothing, so whatever the file holds later was written by the scan.
    QVERIFY(!QFile::exists(ts_->settings.filePath()));

    action("mnuscan")->trigger();
    QCOMPARE(ts_->dialogs.messages, QStringList());
    // Sentences come first, then the list under "*", then the fields history, dir, date and ext.
    // The list ends in a comma because an extension without one is not read back.
    QCOMPARE(QString::fromUtf8(TestFiles::read(ts_->settings.filePath())),
        QStringLiteral("[ext]\r\nhtm=を書き直しました。\r\ngif=を差し替えました。\r\n*=htm,gif,\r\n"
                       "[html]\r\nhistory=")
            + page + QStringLiteral("\r\ndir=") + site_->path()
            + QStringLiteral("\r\ndate=2002/11/05\r\next=png；jpg\r\n"));
    QCOMPARE(child<QPlainTextEdit>("txthistory")->toPlainText(),
        QStringLiteral("index.htmを書き直しました。\n"));
}

void tst_frmhistory::scanThenCreate()
{
    const QString page = site_->filePath(QStringLiteral("history.htm"));
    // The default time would make this page count as changed on the scan date. Its absence from
    // the history below therefore comes from being the page named in txtfile.
    writeFile(page, Template);
    writeFile(site_->filePath(QStringLiteral("index.htm")));
    child<QLineEdit>("txtfile")->setText(page);
    child<QLineEdit>("txtfolder")->setText(site_->path());
    child<QLineEdit>("txtdate")->setText(QStringLiteral("2002/11/05"));
    action("mnuscan")->trigger();
    // The history page itself is not listed.
    QCOMPARE(child<QPlainTextEdit>("txthistory")->toPlainText(),
        QStringLiteral("index.htmを更新しました。\n"));
    action("mnucrt")->trigger();
    QCOMPARE(ts_->dialogs.messages, QStringList());
    // The block lands under the marker, which stays in place, so a later block would go above this
    // one. A line break in the history becomes \r<BR>\n, and since the scanned text ends with one,
    // a <BR> comes before </H2>.
    QCOMPARE(QString::fromUtf8(TestFiles::read(page)),
        QStringLiteral("<html>\r\n<!--ここに追加-->\r\n<H1>2002/11/05</H1>\r\n"
                       "<H2>index.htmを更新しました。\r<BR>\n</H2>\r\n</html>\r\n"));
    QCOMPARE(ts_->system.opened.size(), 2);
    // The site folder is opened first, then the finished page.
    QCOMPARE(ts_->system.opened.at(0).path, site_->path());
    QCOMPARE(ts_->system.opened.at(1).path, page);
    QCOMPARE(ts_->system.endCalls, 1);
    QCOMPARE(saves_.size(), 1);
    // When the callback ran, both paths had been opened and the program had not yet been told to
    // end, so its place is between the two.
    QCOMPARE(saves_.at(0).opened, 2);
    QCOMPARE(saves_.at(0).ended, 0);
    QVERIFY(!ts_->programFolder.exists(QStringLiteral("temp.tmp")));
}

// The page does not exist yet, so it is built from the html.txt template that init() wrote. The
// typed text has no final line break, so unlike the scanned history it puts no <BR> before </H2>.
void tst_frmhistory::createWithTypedHistory()
{
    const QString page = site_->filePath(QStringLiteral("history.htm"));
    child<QLineEdit>("txtfile")->setText(page);
    child<QLineEdit>("txtfolder")->setText(site_->path());
    child<QLineEdit>("txtdate")->setText(QStringLiteral("2002/11/05"));
    auto *history = child<QPlainTextEdit>("txthistory");
    history->setFocus();
    QTest::keyClicks(history, QStringLiteral("top"));
    QTest::keyClick(history, Qt::Key_Return);
    QTest::keyClicks(history, QStringLiteral("news"));
    action("mnucrt")->trigger();
    QCOMPARE(TestFiles::read(page),
        QByteArray("<html>\r\n<!--ここに追加-->\r\n<H1>2002/11/05</H1>\r\n"
                   "<H2>top\r<BR>\nnews</H2>\r\n</html>\r\n"));
    // "作成" stores none of the fields.
    QCOMPARE(ts_->settings.iniread("html", "history"), QString());
    QCOMPARE(ts_->system.endCalls, 1);
}

// Neither the page nor the template exists, so there is nothing to build from. The message
// appears, no page is made, and the window stays open with its fields as they were.
void tst_frmhistory::createWithoutTemplate()
{
    QVERIFY(QFile::remove(ts_->programFolder.filePath(QStringLiteral("html.txt"))));
    const QString page = site_->filePath(QStringLiteral("history.htm"));
    child<QLineEdit>("txtfile")->setText(page);
    child<QLineEdit>("txtfolder")->setText(site_->path());
    child<QPlainTextEdit>("txthistory")->setPlainText(QStringLiteral("a.htm"));
    action("mnucrt")->trigger();
    QCOMPARE(ts_->dialogs.messages, QStringList { WrongInput });
    QVERIFY(!QFile::exists(page));
    QCOMPARE(ts_->system.endCalls, 0);
    QVERIFY(saves_.isEmpty());
    QVERIFY(form().isVisible());
    QCOMPARE(child<QLineEdit>("txtfile")->text(), page);
    QCOMPARE(child<QPlainTextEdit>("txthistory")->toPlainText(), QStringLiteral("a.htm"));
}

void tst_frmhistory::createWithoutFileName()
{
    child<QLineEdit>("txtfolder")->setText(site_->path());
    action("mnucrt")->trigger();
    QCOMPARE(ts_->dialogs.messages, QStringList());
    QCOMPARE(ts_->programFolder.read(QStringLiteral("temp.tmp")), Template);
    QVERIFY(ts_->system.opened.isEmpty());
    QCOMPARE(ts_->system.endCalls, 0);
}

// A page without the marker line would get no block: nothing is written, the message says why,
// and the dialog stays open with the typed history.
void tst_frmhistory::createOnAPageWithoutMarker()
{
    const QString page = site_->filePath(QStringLiteral("history.htm"));
    const QByteArray old = "<html>\r\n<body>no marker here</body>\r\n</html>\r\n";
    // The page exists but lacks the marker, so the template, which has one, must not be used in
    // its place.
    TestFiles::write(page, old);
    child<QLineEdit>("txtfile")->setText(page);
    child<QLineEdit>("txtfolder")->setText(site_->path());
    child<QLineEdit>("txtdate")->setText(QStringLiteral("2002/11/05"));
    child<QPlainTextEdit>("txthistory")->setPlainText(QStringLiteral("a.htm\nb.htm"));
    action("mnucrt")->trigger();
    QCOMPARE(ts_->dialogs.messages,
        QStringList { QStringLiteral("ページに「<!--ここに追加-->」の行がありません。") });
    QCOMPARE(TestFiles::read(page), old);
    QVERIFY(!ts_->programFolder.exists(QStringLiteral("temp.tmp")));
    QVERIFY(ts_->system.opened.isEmpty());
    QCOMPARE(ts_->system.endCalls, 0);
    QVERIFY(saves_.isEmpty());
    QVERIFY(form().isVisible());
    QCOMPARE(child<QPlainTextEdit>("txthistory")->toPlainText(), QStringLiteral("a.htm\nb.htm"));
}

// Names the diary's own month file as the page to write. The request is refused and the file's
// bytes are compared before and after, because writing HTML over it would destroy the stored
// entries.
void tst_frmhistory::createOverTheMonthFileIsRefused()
{
    ts_->entries.save(QDate(2002, 11, 5), QStringLiteral("十一月の日記"));
    const QString month = ts_->monthFiles.path(2002, 11);
    const QByteArray before = TestFiles::read(month);
    child<QLineEdit>("txtfile")->setText(month);
    child<QLineEdit>("txtfolder")->setText(site_->path());
    action("mnucrt")->trigger();
    QCOMPARE(ts_->dialogs.messages, QStringList { WrongInput });
    QCOMPARE(TestFiles::read(month), before);
    QCOMPARE(ts_->system.endCalls, 0);
    QVERIFY(form().isVisible());
}

// The command opens the program's html.txt with the program folder as working folder, whatever
// page is named in txtfile. It changes neither the template nor the fields and creates no settings
// file.
void tst_frmhistory::styleOpensTheTemplate()
{
    child<QLineEdit>("txtfile")->setText(QStringLiteral("/srv/www/history.htm"));
    action("mnuedit")->trigger();
    QCOMPARE(ts_->system.opened.size(), 1);
    QCOMPARE(
        ts_->system.opened.at(0).path, ts_->programFolder.filePath(QStringLiteral("html.txt")));
    QCOMPARE(ts_->system.opened.at(0).workingFolder, ts_->programFolder.path());
    QCOMPARE(ts_->dialogs.messages, QStringList());
    QCOMPARE(ts_->system.endCalls, 0);
    QVERIFY(form().isVisible());
    QCOMPARE(child<QLineEdit>("txtfile")->text(), QStringLiteral("/srv/www/history.htm"));
    QCOMPARE(ts_->programFolder.read(QStringLiteral("html.txt")), Template);
    QVERIFY(!QFile::exists(ts_->settings.filePath()));
}

// Leaving by the menu or by the close box just closes the dialog: the fields are not stored and
// the program is not told to end. form_ owns the window, so it has to survive being closed and can
// be shown again.
void tst_frmhistory::endAndCloseBox()
{
    form();
    action("mnuend")->trigger();
    QVERIFY(!form().isVisible());
    form().show();
    QCloseEvent close;
    QApplication::sendEvent(&form(), &close);
    QVERIFY(close.isAccepted());
    QVERIFY(!QFile::exists(ts_->settings.filePath()));
    QCOMPARE(ts_->system.endCalls, 0);
}

void tst_frmhistory::progressWindowOfALongScan()
{
    QWidget owner;
    owner.show();
    {
        // A delay of 0 makes the window appear at the first update, without the test having to
        // wait.
        ScanProgress progress(&owner, 0);
        progress.update(QStringLiteral("/srv/www/photos"), 1234);
        auto *window = owner.findChild<QProgressDialog *>(QStringLiteral("scanprogress"));
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowModality(), Qt::ApplicationModal);
        QVERIFY(window->labelText().contains(QDir::toNativeSeparators("/srv/www/photos")));
        QVERIFY(window->labelText().contains(QStringLiteral("1234")));
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Messages raised during the scan need the modal progress window as parent, or they could
        // end up behind it.
        QCOMPARE(progress.messageParent(), window);
    }
    // Leaving the block destroyed the progress object. No events have run since, so the window and
    // the wait cursor have to be gone at once, not through a deferred delete.
    QVERIFY(!owner.findChild<QProgressDialog *>());
    QVERIFY(!QApplication::overrideCursor());

    // A scan that ends quickly shows nothing.
    ScanProgress quick(&owner, 60000);
    quick.update(QStringLiteral("/srv/www"), 1);
    QVERIFY(!owner.findChild<QProgressDialog *>());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(quick.messageParent(), &owner);
}

QTEST_MAIN(tst_frmhistory)
#include "tst_frmhistory.moc"
