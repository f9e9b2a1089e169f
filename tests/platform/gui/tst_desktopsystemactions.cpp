#include "platform/gui/DesktopSystemActions.h"
#include "support/ScopedCurrentFolder.h"
#include "support/TestFiles.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

// Takes the desktop's "Open" requests for local files instead of the desktop, noting the
// current directory each one was made in.
class OpenRecorder : public QObject {
    Q_OBJECT
public:
    struct Request {
        QUrl url;
        QString currentFolder;
    };
    QList<Request> requests;

public Q_SLOTS:
    void openUrl(const QUrl &url) { requests.append({ url, QDir::currentPath() }); }
};

#ifdef Q_OS_WIN
// A file type registered for the user while it lives: files ending in `extension` are opened
// with `command` ("" registers no type: the extension is unknown). Wine's shell reads only the
// machine's classes, not the user's as Windows does, so under Wine the type goes there too.
class ScopedFileType {
public:
    ScopedFileType(const QString &extension, const QString &command)
        : extension_(extension)
    {
        for (const QString &place : places()) {
            QSettings classes(place, QSettings::NativeFormat);
            classes.remove(extension_);
            classes.remove(ProgId);
            if (command.isEmpty())
                continue;
            classes.setValue(extension_ + QStringLiteral("/Default"), ProgId);
            classes.setValue(ProgId + QStringLiteral("/shell/open/command/Default"), command);
            classes.sync();
        }
    }
    ~ScopedFileType()
    {
        for (const QString &place : places()) {
            QSettings classes(place, QSettings::NativeFormat);
            classes.remove(extension_);
            classes.remove(ProgId);
        }
    }
    ScopedFileType(const ScopedFileType &) = delete;
    ScopedFileType &operator=(const ScopedFileType &) = delete;

private:
    static QStringList places()
    {
        QStringList places { QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes") };
        if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version"))
            places.append(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Classes"));
        return places;
    }
    static inline const QString ProgId = QStringLiteral("larkpage.testfile");
    QString extension_;
};
#endif

class tst_DesktopSystemActions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder_, "openUrl"); }
    void cleanup()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        recorder_.requests.clear();
    }

    // The working folder is current while the desktop is asked, and the old one comes back.
    void openRunsInTheWorkingFolder()
    {
        QTemporaryDir program;
        QTemporaryDir elsewhere;
        ScopedCurrentFolder current(elsewhere.path());
        const QString page = QDir(program.path()).filePath(QStringLiteral("html.txt"));

        DesktopSystemActions().open(page, program.path());

        QCOMPARE(recorder_.requests.size(), 1);
        QCOMPARE(recorder_.requests[0].url, QUrl::fromLocalFile(page));
        QCOMPARE(recorder_.requests[0].currentFolder, QDir(program.path()).canonicalPath());
        QCOMPARE(QDir::currentPath(), QDir(elsewhere.path()).canonicalPath());
    }

#ifdef Q_OS_WIN
    // "Open" with its outcome: the shell opens the file with the program its type is registered
    // with, in the working folder, and says at once when it has none or cannot start it. The
    // types here are the test's own, registered for the user while the row runs.
    void openReportingTellsTheOpenersFailure_data()
    {
        QTest::addColumn<QString>("command"); // the registered command, "" for no type at all
        QTest::addColumn<QString>("reason"); // empty: no failure
        QTest::newRow("opened") << QStringLiteral("\"%1\" \"%2\"")
                                       .arg(QDir::toNativeSeparators(QStringLiteral(OPEN_RECORDER)),
                                           QStringLiteral("%1"))
                                << QString();
        QTest::newRow("no program for the type")
            << QString()
            << QStringLiteral("この種類のファイルを開くプログラムが登録されていません。\n"
                              "ShellExecute: 31");
        QTest::newRow("no tool")
            << QStringLiteral("\"%1\" \"%2\"")
                   .arg(QDir::toNativeSeparators(QDir::temp().filePath(
                            QStringLiteral("no such program/larkpage-opener.exe"))),
                       QStringLiteral("%1"))
            << QStringLiteral(
                   "この種類のファイルを開くように登録されたプログラムが見つかりません。\n"
                   "ShellExecute: 2");
    }
    void openReportingTellsTheOpenersFailure()
    {
        QFETCH(QString, command);
        QFETCH(QString, reason);
        QTemporaryDir program;
        const QString extension = QStringLiteral(".larkpagetest");
        const ScopedFileType type(extension, command);
        const QString page = QDir::toNativeSeparators(
            QDir(program.path()).filePath(QStringLiteral("page") + extension));
        QFile(page).open(QIODevice::WriteOnly);

        QStringList failures;
        DesktopSystemActions().openReporting(
            page, program.path(), [&](const QString &why) { failures.append(why); });
        QCOMPARE(failures, reason.isEmpty() ? QStringList() : QStringList { reason });
        if (reason.isEmpty()) {
            QTRY_VERIFY(QFile::exists(page + QStringLiteral(".arg")));
            QCOMPARE(QString::fromUtf8(TestFiles::read(page + QStringLiteral(".arg"))), page);
            QCOMPARE(QDir(QString::fromUtf8(TestFiles::read(page + QStringLiteral(".cwd"))))
                         .canonicalPath(),
                QDir(program.path()).canonicalPath());
            // Started in it, the program holds the folder until it has ended.
            QTRY_VERIFY(QDir(program.path()).removeRecursively());
        } else {
            QTest::qWait(300);
            QVERIFY(!QFile::exists(page + QStringLiteral(".arg")));
        }
        QVERIFY(recorder_.requests.isEmpty());
    }
#else
    // "Open" with its outcome: the desktop's opener is run and its exit read; a failure names
    // the reason, a success says nothing. The opener here is a stand-in on PATH.
    void openReportingTellsTheOpenersFailure_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("reason"); // empty: no failure
        QTest::newRow("opened") << 0 << QString();
        QTest::newRow("no program for the type")
            << 4
            << QStringLiteral(
                   "この種類のファイルを開くプログラムがデスクトップに登録されていません。\n"
                   "xdg-open: no method available for opening");
        QTest::newRow("no tool") << 3
                                 << QStringLiteral(
                                        "ファイルを開くための道具がデスクトップにありません。\n"
                                        "xdg-open: no method available for opening");
    }
    void openReportingTellsTheOpenersFailure()
    {
        QFETCH(int, exitCode);
        QFETCH(QString, reason);
        QTemporaryDir tools;
        QTemporaryDir program;
        const QString opener = QDir(tools.path()).filePath(QStringLiteral("xdg-open"));
        QFile script(opener);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(
            QStringLiteral("#!/bin/sh\npwd > \"$0.cwd\"\necho \"$1\" > \"$0.arg\"\n"
                           "echo 'xdg-open: no method available for opening' >&2\nexit %1\n")
                .arg(exitCode)
                .toUtf8());
        script.close();
        QVERIFY(script.setPermissions(
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(tools.path()) + ':' + path);
        const QString page = QDir(program.path()).filePath(QStringLiteral("html.txt"));
        QFile(page).open(QIODevice::WriteOnly);

        QStringList failures;
        DesktopSystemActions().openReporting(
            page, program.path(), [&](const QString &why) { failures.append(why); });
        QTRY_VERIFY(QFile::exists(opener + QStringLiteral(".arg")));
        if (reason.isEmpty()) {
            // Nothing comes once the opener has ended well.
            QTest::qWait(300);
            QVERIFY(failures.isEmpty());
        } else {
            QTRY_COMPARE(failures, QStringList { reason });
        }
        qputenv("PATH", path);
        QFile arg(opener + QStringLiteral(".arg"));
        QVERIFY(arg.open(QIODevice::ReadOnly));
        QCOMPARE(arg.readAll().trimmed(), QFile::encodeName(page));
        QFile cwd(opener + QStringLiteral(".cwd"));
        QVERIFY(cwd.open(QIODevice::ReadOnly));
        QCOMPARE(
            QString::fromLocal8Bit(cwd.readAll().trimmed()), QDir(program.path()).canonicalPath());
        QVERIFY(recorder_.requests.isEmpty());
    }
#endif

    void openReportingAMissingFile()
    {
        QTemporaryDir program;
        QStringList failures;
        DesktopSystemActions().openReporting(
            QDir(program.path()).filePath(QStringLiteral("html.txt")), program.path(),
            [&](const QString &why) { failures.append(why); });
        QCOMPARE(failures, QStringList { QStringLiteral("ファイルがありません。") });
    }

    // A bare name is the file of that name in the current directory.
    void bareNameIsInTheCurrentDirectory()
    {
        QTemporaryDir folder;
        ScopedCurrentFolder current(folder.path());

        DesktopSystemActions().open(QStringLiteral("diary.htm"));

        QCOMPARE(recorder_.requests.size(), 1);
        QCOMPARE(recorder_.requests[0].url,
            QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("diary.htm"))));
    }

    // The folder of a page saved under a bare name is "": nothing is shown, not the current
    // directory.
    void emptyPathOpensNothing()
    {
        DesktopSystemActions().open(QString(), QDir::tempPath());
        QVERIFY(recorder_.requests.isEmpty());
    }

private:
    OpenRecorder recorder_;
};

QTEST_MAIN(tst_DesktopSystemActions)
#include "tst_desktopsystemactions.moc"
