/*
 * Breaks the storage under a running main window and checks what the user sees and what survives
 * on disk. Most tests start the window on 2002/11/05, type, bring in the fault, and then move to
 * another day or close, which causes a save or a load. A failed save writes the text to a recovery
 * file and ends the program; if no place takes the text, the window stays open with it. A failed
 * load shows a message and leaves the box read-only. Locks, limits and changed folders are scoped
 * objects, so their place in a block decides when the fault ends.
 */
#include "MainWindowFixture.h"

#include "support/FileSizeLimit.h"
#include "support/TmpfsMount.h"
#include "ui/ErrorBoundary.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#ifdef __linux__
#include <sys/mount.h>
#endif

namespace {

// Does not begin with the header that every SQLite file has, so SQLite answers with error 26,
// "file is not a database".
const QByteArray NotADatabase("this is not a database file, whatever its name says\r\n");

// Holds a month file locked the way a backup tool or the sqlite3 shell does, while it lives.
class ExclusiveLock {
public:
    explicit ExclusiveLock(const QString &path)
    {
        // Opened without SQLITE_OPEN_CREATE, so a wrong path makes no new file. The result is not
        // looked at here: a failed open makes the next statement fail too, and locked() then says
        // false.
        sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        // EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first read or
        // write. With a rollback journal it keeps other connections from reading as well as
        // writing.
        locked_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~ExclusiveLock() { sqlite3_close_v2(db_); } // the transaction ends with the connection
    // The constructor reports no failure, so a test must check this first; without the lock it
    // would be testing an ordinary load.
    bool locked() const { return locked_; }

private:
    sqlite3 *db_ = nullptr;
    bool locked_ = false;
};

// Points the home and temporary folders at folders of the test's own while it lives.
class ScopedUserFolders {
public:
    // The old values are read in the initialiser list, before the body overwrites them.
    ScopedUserFolders(const QString &home, const QString &temp)
        : home_(qgetenv("HOME"))
        , temp_(qgetenv("TMPDIR"))
    {
        // The environment belongs to the whole process, so this changes the folders for all code
        // that asks for them while the object lives. The folders passed in must outlive it, so
        // declare them first.
        qputenv("HOME", QFile::encodeName(home));
        qputenv("TMPDIR", QFile::encodeName(temp));
    }
    ~ScopedUserFolders()
    {
        qputenv("HOME", home_);
        qputenv("TMPDIR", temp_);
    }

private:
    QByteArray home_;
    QByteArray temp_;
};

} // namespace

// Each test, and each data row, builds a new MainWindowFixture, so a month file spoiled in one
// does not reach the next.
class tst_frmmain_faults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void failedSaveGoesToARecoveryFile_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("next month") << "lbladdmonth";
        QTest::newRow("day cell") << "lbldate12";
        QTest::newRow("close") << "close";
        QTest::newRow("diary page item") << "mnuhtml";
    }
    void failedSaveGoesToARecoveryFile()
    {
        QFETCH(QString, trigger);
        MainWindowFixture f;
        QVERIFY(f.start());
        f.type(QStringLiteral("失いたくない文\n二行目"));
        // Overwritten after the start, so the day has loaded normally and it is the save that
        // meets the bad file.
        f.t.programFolder.write(QStringLiteral("nikki/200211.mdb"), NotADatabase);

        if (trigger == "close")
            QVERIFY(f.window().close()); // closing is never refused
        else if (trigger.startsWith("mnu"))
            f.trigger(trigger);
        else
            f.clickControl(trigger);

        const QString name = QStringLiteral("recovery-20021105-090307.txt");
        // The recovery file is UTF-8 text with "\r\n" line ends, whatever state the month file is
        // in.
        QCOMPARE(f.t.programFolder.read(name), QStringLiteral("失いたくない文\r\n二行目").toUtf8());
        QCOMPARE(f.t.dialogs.messages.size(), 1);
        QVERIFY2(f.t.dialogs.messages[0].contains(f.t.programFolder.filePath(name)),
            qPrintable(f.t.dialogs.messages[0]));
        // Exactly one request to end, also when the trigger was closing the window.
        QCOMPARE(f.t.system.endCalls, 1);
        // The month file is left as it was, and the action went no further.
        QCOMPARE(f.t.programFolder.read(QStringLiteral("nikki/200211.mdb")), NotADatabase);
        QCOMPARE(f.label("lbldat")->text(), QStringLiteral("2002/11/05"));
        // Looks at hidden windows too: the page dialog must not even have been created when the
        // save before it failed.
        for (const QWidget *window : QApplication::topLevelWidgets())
            QVERIFY(window->objectName() != QStringLiteral("frmhtml"));
    }

    // A month file that cannot be read (locked by another program past the wait, or damaged)
    // shows one message naming the file, the box stays read-only, and moving on saves nothing
    // for that day: the stored row survives.
    void failedLoadKeepsTheStoredRow_data()
    {
        QTest::addColumn<QString>("trouble");
        QTest::newRow("locked by another program") << "locked";
        QTest::newRow("damaged file") << "damaged";
    }
    void failedLoadKeepsTheStoredRow()
    {
        QFETCH(QString, trouble);
        MainWindowFixture f;
        // The day the next-month control goes to from 2002/11/05: the first of the following
        // month.
        const QDate stored(2002, 12, 1);
        f.storeRow(stored, QStringLiteral("十二月一日の日記"));
        const QString dbfile = f.t.monthFiles.path(2002, 12);
        QByteArray damaged;
        if (trouble == "damaged") {
            damaged = f.t.programFolder.read(QStringLiteral("nikki/200212.mdb"));
            // Replaces bytes 100 to 299. The first 100 bytes are SQLite's file header and stay as
            // they were, so the file still looks like a database but the content of its first page
            // cannot be read.
            damaged.replace(100, 200, QByteArray(200, '\xAB'));
            f.t.programFolder.write(QStringLiteral("nikki/200212.mdb"), damaged);
        }
        QVERIFY(f.start());
        {
            // An optional, so that the lock is taken for one row only. It is released at the
            // closing brace, before the test moves on to another day.
            std::optional<ExclusiveLock> lock;
            if (trouble == "locked") {
                lock.emplace(dbfile);
                QVERIFY(lock->locked());
            }
            f.click(f.navigation("lbladdmonth"));
        }
        QCOMPARE(f.label("lbldat")->text(), QStringLiteral("2002/12/01"));
        QCOMPARE(f.t.dialogs.messages.size(), 1);
        const QString message = f.t.dialogs.messages[0];
        QVERIFY2(message.startsWith(QStringLiteral("この日の日記を読み込めませんでした。")),
            qPrintable(message));
        QVERIFY2(message.contains(QDir::toNativeSeparators(dbfile)), qPrintable(message));
        QVERIFY(f.text()->isReadOnly());
        QCOMPARE(f.window().entryText(), QString());
        // A failed load does not end the program, unlike a failed save.
        QCOMPARE(f.t.system.endCalls, 0);

        // Moving on saves nothing for that day.
        f.click(f.cell(5)); // 2002/12/05
        QCOMPARE(f.label("lbldat")->text(), QStringLiteral("2002/12/05"));
        // With the lock gone the file reads normally, so the row can be checked, the next day can
        // be edited and no second message comes. The damaged file stays unreadable, so there its
        // bytes are compared instead.
        if (trouble == "locked") {
            QCOMPARE(
                f.storedRow(stored), std::optional<QString>(QStringLiteral("十二月一日の日記")));
            QVERIFY(!f.text()->isReadOnly());
            QCOMPARE(f.t.dialogs.messages.size(), 1);
        } else {
            QCOMPARE(f.t.programFolder.read(QStringLiteral("nikki/200212.mdb")), damaged);
        }
    }

    // With the program's folder on a full disk, the text goes to the home folder instead.
    void fullDiskSendsTheTextToTheHomeFolder()
    {
        MainWindowFixture f;
        // Mounted before start(), so what the window writes in the program's folder lands on this
        // 256 KiB disk.
        TmpfsMount disk(f.t.programFolder.path(), 256 * 1024);
        if (!disk.active())
            QSKIP(qPrintable(disk.skipReason()));
        // Both folders are made before TMPDIR changes, and are removed only after
        // ScopedUserFolders has put the old values back, since locals are destroyed in reverse
        // order.
        QTemporaryDir home;
        QTemporaryDir temp;
        ScopedUserFolders users(home.path(), temp.path());
        QVERIFY(f.start());
        f.type(QStringLiteral("満杯でも消えない日記"));
        // Filled only now, so that the start and the typing succeed and the move is the first to
        // need space that is gone.
        disk.fill();
        f.click(f.navigation("lbladdmonth"));

        const QString rescued
            = QDir(home.path()).filePath(QStringLiteral("recovery-20021105-090307.txt"));
        QFile file(rescued);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QStringLiteral("満杯でも消えない日記").toUtf8());
        QCOMPARE(f.t.dialogs.messages.size(), 1);
        QVERIFY2(f.t.dialogs.messages[0].contains(QDir::toNativeSeparators(rescued)),
            qPrintable(f.t.dialogs.messages[0]));
        QCOMPARE(f.t.system.endCalls, 1);
        // The home folder was enough, so nothing was left in the temporary one.
        QVERIFY(QDir(temp.path()).isEmpty());
    }

    // When the text can be written nowhere, the program does not end: it says so, and the text
    // stays in the open window, the day still selected.
    void textThatCanGoNowhereStaysOnScreen_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("next month") << "lbladdmonth";
        QTest::newRow("day cell") << "lbldate12";
        QTest::newRow("close") << "close";
    }
    void textThatCanGoNowhereStaysOnScreen()
    {
        QFETCH(QString, trigger);
        MainWindowFixture f;
        QVERIFY(f.start());
        // 13 characters of 3 bytes each in UTF-8, 300 times: 11,700 bytes, well over the 4,096
        // allowed below.
        const QString text = QStringLiteral("どこにも書けない長い日記。").repeated(300);
        f.type(text);
        {
            // Unlike one full disk, this also stops the recovery text in the other folders. The
            // limit ends with the block, so the last step can save.
            FileSizeLimit limit(4096); // below the month file's copy and the text alike
            QVERIFY(limit.active());
            // Closing is refused here, because it would lose the only copy of the text. When a
            // recovery file could be written, close() succeeds.
            if (trigger == "close")
                QVERIFY(!f.window().close());
            else
                f.clickControl(trigger);
        }
        QCOMPARE(f.t.system.endCalls, 0);
        QCOMPARE(f.t.dialogs.messages.size(), 1);
        QVERIFY2(f.t.dialogs.messages[0].contains(QStringLiteral("どこにも書き出せませんでした")),
            qPrintable(f.t.dialogs.messages[0].left(400)));
        QVERIFY(f.window().isVisible());
        QCOMPARE(f.window().entryText(), text);
        QCOMPARE(f.label("lbldat")->text(), QStringLiteral("2002/11/05"));
        // The grid is as it was: the same months, the day's cell the one with a border.
        QCOMPARE(f.heading(0), QStringLiteral("2002年11月"));
        // Cells count from 1 with Sunday first. 1 November 2002 is a Friday, in cell 6, so the 5th
        // is in cell 10.
        QCOMPARE(f.borderedCells(), QList<int> { 10 });
        QCOMPARE(f.selectedCell(), 10);
        // Once the disk takes files again, the same move saves the text.
        f.click(f.navigation(trigger == "close" ? QStringLiteral("lbladdmonth") : trigger));
        QCOMPARE(f.storedRow(QDate(2002, 11, 5)), std::optional<QString>(text));
    }

    void failureKeepsItsNumber()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        f.type(QStringLiteral("x"));
        f.t.programFolder.write(QStringLiteral("nikki/200211.mdb"), NotADatabase);
        // A placeholder, needed because the caught error is gone once its catch block ends.
        LarkError original(0, QString());
        try {
            // Saves past the window to learn the plain storage error, which the window's own error
            // is then compared with.
            f.t.entries.save(QDate(2002, 11, 5), QStringLiteral("x"));
            QFAIL("the save did not fail");
        } catch (const LarkError &error) {
            original = error;
        }
        try {
            // Called directly, so the error reaches the test; after a click it would end up as a
            // message.
            f.window().datawrite();
            QFAIL("datawrite did not fail");
        } catch (const LarkError &error) {
            QCOMPARE(error.number(), original.number());
            // The window adds the recovery file's name after the original description and changes
            // neither the number nor the beginning.
            QVERIFY(error.description().startsWith(original.description()));
            QVERIFY(error.description().contains(QStringLiteral("recovery-")));
        }
    }

    void unreadableDefaultTemplateLeavesTheDayEmpty_data()
    {
        QTest::addColumn<QString>("templatePath");
        QTest::newRow("missing file") << "temprate/gone.tpr";
        QTest::newRow("a folder") << "temprate";
    }
    void unreadableDefaultTemplateLeavesTheDayEmpty()
    {
        QFETCH(QString, templatePath);
        MainWindowFixture f;
        // The folder exists for both rows: in the first only the file in it is missing, in the
        // second the path names the folder itself.
        QDir().mkpath(f.t.programFolder.filePath(QStringLiteral("temprate")));
        // Written before start(), so the bad path is already in force for the first day shown.
        // iniwrite gives 0 when it fails.
        QVERIFY(f.t.settings.iniwrite("temprate", "file", f.t.programFolder.filePath(templatePath))
            != 0);
        QVERIFY(f.start());
        f.type(QStringLiteral("今日"));
        f.click(f.navigation("lbladdmonth"));
        // The move has completed: saved, selected, loaded; nothing is shown.
        QCOMPARE(f.storedRow(QDate(2002, 11, 5)), std::optional<QString>(QStringLiteral("今日")));
        QCOMPARE(f.label("lbldat")->text(), QStringLiteral("2002/12/01"));
        QCOMPARE(f.window().entryText(), QString());
        // Unlike an unreadable month file, an unreadable template is passed over without a
        // message.
        QVERIFY(f.t.dialogs.messages.isEmpty());
        QCOMPARE(f.t.system.endCalls, 0);
    }

    void failedSaveSaysWhatWentWrongInJapanese()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        f.type(QStringLiteral("x"));
        f.t.programFolder.write(QStringLiteral("nikki/200211.mdb"), NotADatabase);
        f.click(f.navigation("lbladdmonth"));
        QCOMPARE(f.t.dialogs.messages.size(), 1);
        const QString message = f.t.dialogs.messages[0];
        // The number is SQLite's own result code, followed by the Japanese reason; the engine's
        // English text comes later in the message.
        QVERIFY2(message.startsWith(
                     QStringLiteral("実行時エラー '26':\n\nデータベースではないファイルです。\n")),
            qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("file is not a database")), qPrintable(message));
    }

    void lockedMonthFileIsNamedInJapanese()
    {
        MainWindowFixture f;
        f.storeRow(QDate(2002, 12, 1), QStringLiteral("十二月一日の日記"));
        QVERIFY(f.start());
        {
            ExclusiveLock lock(f.t.monthFiles.path(2002, 12));
            QVERIFY(lock.locked());
            f.click(f.navigation("lbladdmonth"));
        }
        QCOMPARE(f.t.dialogs.messages.size(), 1);
        const QString message = f.t.dialogs.messages[0];
        // A failed load puts its own sentence before the error heading. Number 5 is SQLite's code
        // for a database that another connection keeps busy.
        QVERIFY2(message.startsWith(
                     QStringLiteral("この日の日記を読み込めませんでした。\n\n"
                                    "実行時エラー '5':\n\nほかのプログラムが使用中です。\n")),
            qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("database is locked")), qPrintable(message));
    }

    // The disk itself refuses the save: the message says why in Japanese, then the engine's own
    // words and the file.
    void diskFailuresAreNamedInJapanese_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("japanese");
        QTest::newRow("full") << false << "ディスクの空き容量が足りません。";
        QTest::newRow("read-only") << true << "書き込みが禁止されています。";
    }
    void diskFailuresAreNamedInJapanese()
    {
        QFETCH(bool, readOnly);
        QFETCH(QString, japanese);
        MainWindowFixture f;
        const QString nikki = f.t.programFolder.filePath(QStringLiteral("nikki"));
        // Only the month files' folder is on the small disk, so the rest of the program's folder
        // can still be written to.
        TmpfsMount disk(nikki, 256 * 1024);
        if (!disk.active())
            QSKIP(qPrintable(disk.skipReason()));
        QTemporaryDir home;
        QTemporaryDir temp;
        // Keeps a recovery file out of the real home and temporary folders, should the text be
        // sent there.
        ScopedUserFolders users(home.path(), temp.path());
        QVERIFY(f.start());
        f.type(QStringLiteral("書けない日"));
        // Whichever preprocessor branch is used, it must leave exactly one statement here, or the
        // else below would no longer belong to this if. On Linux the remount turns the mounted
        // disk read-only in place; it is refused while a file there is open for writing.
        if (readOnly)
#ifdef __linux__
            QVERIFY(::mount("tmpfs", QFile::encodeName(nikki).constData(), "tmpfs",
                        MS_REMOUNT | MS_RDONLY, nullptr)
                == 0);
#else
            QSKIP("no read-only remount here");
#endif
        else
            disk.fill();
        f.click(f.navigation("lbladdmonth"));

        QCOMPARE(f.t.dialogs.messages.size(), 1);
        const QString message = f.t.dialogs.messages[0];
        // The first three lines: the error number, an empty line and the Japanese reason. The
        // number itself is not compared, only the text around it.
        const QString heading = message.section(u'\n', 0, 2);
        QVERIFY2(heading.startsWith(QStringLiteral("実行時エラー '")), qPrintable(message));
        QVERIFY2(heading.endsWith(QStringLiteral("':\n\n") + japanese), qPrintable(message));
        QVERIFY2(message.contains(QDir::toNativeSeparators(nikki)), qPrintable(message));
    }

    void gridFillNamesAMissingFolder()
    {
        MainWindowFixture f;
        // Only named, never created, and set before start(), which is where the failure has to
        // show.
        f.t.selection.homefolder = f.t.programFolder.filePath(QStringLiteral("no-poruka-here"));
        // start() reports the failure by its result; the message and the single request to end are
        // checked after it.
        QVERIFY(!f.start());
        QCOMPARE(f.t.dialogs.messages.size(), 1);
        QVERIFY(f.t.dialogs.messages[0].contains(f.t.selection.homefolder));
        QVERIFY(f.t.dialogs.messages[0].contains(QStringLiteral("パスが見つかりません。")));
        QCOMPARE(f.t.system.endCalls, 1);
    }
};

// Runs each private slot as a test, in the order declared; a slot with a matching _data function
// runs once for each of its rows.
QTEST_MAIN(tst_frmmain_faults)
#include "tst_frmmain_faults.moc"
