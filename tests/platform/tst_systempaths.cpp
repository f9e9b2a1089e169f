/*
 * Checks the folder and program lookups of SystemPaths, taking each test's cases from the rows of
 * its _data partner. Folder results are compared as whole strings or by their ending, trailing
 * separator included, because that separator follows the style of the path passed in. The
 * associated-program test, and the special-folder test outside Windows, first build a
 * TemporaryHome and fill it with what the row asks for. Only then do they call SystemPaths, so the
 * lookup meets redirected environment variables, which are put back when the test function ends.
 */
#include "platform/SystemPaths.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

cPath pathOf(const QString &fileName, cPath::Style style)
{
    cPath path(style);
    path.setFileName(fileName);
    return path;
}

// Points the desktop's folders (XDG) at a temporary home while it lives.
class TemporaryHome {
public:
    // home_ is a member, so the temporary folder already exists when this body runs. The old
    // values are saved before the first qputenv; read any later, they would be the temporary ones
    // and the destructor would restore nothing.
    TemporaryHome()
    {
        for (const char *name : Names)
            saved_.append({ name, qgetenv(name), qEnvironmentVariableIsSet(name) });
        // HOME is the temporary folder itself and the XDG folders lie below it, so a row creating
        // "data/fonts" fills XDG_DATA_HOME/fonts. None of the three subfolders is made here.
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home_.filePath(u"config"_s).toUtf8());
        qputenv("XDG_DATA_HOME", home_.filePath(u"data"_s).toUtf8());
        qputenv("XDG_CACHE_HOME", home_.filePath(u"cache"_s).toUtf8());
    }
    // The body runs before the members are destroyed, so the variables stop naming the folder
    // before QTemporaryDir removes it.
    ~TemporaryHome()
    {
        for (const Saved &s : saved_) {
            if (s.set)
                qputenv(s.name, s.value);
            else
                qunsetenv(s.name);
        }
    }

    QString path() const { return home_.path(); }
    // Creates a folder below the home and returns its full path.
    QString mkpath(const QString &relative) const
    {
        const QString full = home_.filePath(relative);
        QDir().mkpath(full);
        return full;
    }
    void write(const QString &relative, const QByteArray &bytes) const
    {
        TestFiles::write(home_.filePath(relative), bytes);
    }

private:
    // Has to list each variable the constructor sets: one set there but absent here would stay
    // changed for the tests that follow.
    static constexpr const char *Names[]
        = { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME" };
    struct Saved {
        const char *name;
        QByteArray value;
        // Kept apart from the value because qgetenv gives an empty array both for an unset
        // variable and for one set to nothing.
        bool set;
    };
    QTemporaryDir home_;
    QList<Saved> saved_;
};

} // namespace

class tst_SystemPaths : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void systemFolders_data();
    void systemFolders();
    void specialFolder_data();
    void specialFolder();
    void execFileFromDataFile_data();
    void execFileFromDataFile();
};

void tst_SystemPaths::systemFolders_data()
{
    QTest::addColumn<bool>("systemDirectory");

    QTest::newRow("windows directory") << false;
    QTest::newRow("system directory") << true;
}

void tst_SystemPaths::systemFolders()
{
    QFETCH(bool, systemDirectory);

    // The path carries a style and no file name, so a difference between two results can come only
    // from the style.
    const auto folderOf = [&](cPath::Style style) {
        const cPath p(style);
        return systemDirectory ? SystemPaths::systemDirectory(p) : SystemPaths::windowsDirectory(p);
    };
    const QString native = folderOf(cPath::Style::Native);
#ifdef Q_OS_WIN
    // The system's own folders, with Windows' separator.
    QVERIFY2(native.size() > 3 && native.endsWith(u'\\'), qPrintable(native));
    QVERIFY(QFileInfo(native).isDir());
    // The folder string ends with its separator, checked above, so the name is appended directly.
    QVERIFY(QFileInfo::exists(native + (systemDirectory ? u"kernel32.dll"_s : u"system32"_s)));
    QCOMPARE(folderOf(cPath::Style::Windows), native);
#else
    // The length check turns away a bare "/", which is how specialFolder answers for an
    // unavailable folder.
    QVERIFY2(native.size() > 1 && native.endsWith(u'/'), qPrintable(native));
    QVERIFY(QFileInfo(native).isDir());
    // The Windows style joins with its own separator.
    QCOMPARE(folderOf(cPath::Style::Windows), native.chopped(1) + u'\\');
#endif
}

void tst_SystemPaths::specialFolder_data()
{
    QTest::addColumn<qint32>("folder");
    QTest::addColumn<QString>("create"); // below the temporary home; "" creates nothing
    QTest::addColumn<QString>("expected"); // below the home; "" means unavailable

#ifdef Q_OS_WIN
    // The shell's own folders: expected is how the folder's path ends.
    QTest::newRow("desktop") << cPath::Desktop << QString() << u"\\Desktop"_s;
    QTest::newRow("programs") << cPath::Programs << QString() << u"\\Programs"_s;
    QTest::newRow("start menu") << cPath::StartMenu << QString() << u"\\Start Menu"_s;
    QTest::newRow("fonts") << cPath::Fonts << QString() << u"\\Fonts"_s;
    QTest::newRow("unknown number") << qint32(999) << QString() << QString();
    // The rows below depend on folders made in a temporary home, which the Windows branch of the
    // test does not build.
    return;
#endif
    QTest::newRow("desktop") << cPath::Desktop << u"Desktop"_s << u"Desktop"_s;
    // Same number as the row above, but nothing is created: a folder that does not exist counts as
    // unavailable.
    QTest::newRow("desktop missing") << cPath::Desktop << QString() << QString();
    QTest::newRow("programs") << cPath::Programs << u"data/applications"_s
                              << u"data/applications"_s;
    // Shares the folder of the "programs" row, so two numbers may give one path.
    QTest::newRow("start menu") << cPath::StartMenu << u"data/applications"_s
                                << u"data/applications"_s;
    QTest::newRow("startup") << cPath::Startup << u"config/autostart"_s << u"config/autostart"_s;
    QTest::newRow("fonts") << cPath::Fonts << u"data/fonts"_s << u"data/fonts"_s;
    // The folder is created and still not reported, which shows that the number has no counterpart
    // here, not merely that a folder is missing.
    QTest::newRow("favorites has none") << cPath::Favorites << u"Favorites"_s << QString();
    QTest::newRow("recent has none") << cPath::Recent << QString() << QString();
    QTest::newRow("send to has none") << cPath::SendTo << QString() << QString();
    QTest::newRow("unknown number") << qint32(999) << QString() << QString();
}

void tst_SystemPaths::specialFolder()
{
    QFETCH(qint32, folder);
    QFETCH(QString, create);
    QFETCH(QString, expected);

#ifdef Q_OS_WIN
    const QString shell = SystemPaths::specialFolder(cPath(cPath::Style::Native), folder);
    QCOMPARE(SystemPaths::specialFolder(cPath(cPath::Style::Windows), folder), shell);
    if (expected.isEmpty()) {
        QCOMPARE(shell, u"\\"_s);
    } else {
        // Only the ending is compared, since the front of the path differs between users and
        // machines.
        QVERIFY2(shell.endsWith(expected + u'\\'), qPrintable(shell));
        QVERIFY(QFileInfo(shell).isDir());
    }
    Q_UNUSED(create);
    return;
#endif
    // Has to stand before the lookups and live until the comparisons are done, as its destructor
    // restores the variables.
    TemporaryHome home;
    if (!create.isEmpty())
        home.mkpath(create);

    const QString native = SystemPaths::specialFolder(cPath(cPath::Style::Native), folder);
    const QString windows = SystemPaths::specialFolder(cPath(cPath::Style::Windows), folder);
    // An unavailable folder shows as a lone separator in the path's style, not as an empty string.
    if (expected.isEmpty()) {
        QCOMPARE(native, u"/"_s);
        QCOMPARE(windows, u"\\"_s);
    } else {
        // For "data/fonts" the native result ends in "/data/fonts/" and the Windows one in
        // "/data/fonts\": the style changes the last separator only.
        QCOMPARE(native, home.path() + u'/' + expected + u'/');
        QCOMPARE(windows, home.path() + u'/' + expected + u'\\');
    }
}

void tst_SystemPaths::execFileFromDataFile_data()
{
    QTest::addColumn<QString>("file"); // below the temporary home
    QTest::addColumn<QString>("execLine"); // the associated desktop file's Exec line
    QTest::addColumn<QString>("program"); // "" means no program found

    QTest::newRow("program found on the path") << u"page.txt"_s << u"Exec=cat %f"_s << u"cat"_s;
    QTest::newRow("absolute program with arguments")
        << u"page.txt"_s << u"Exec=/usr/bin/env --x %U"_s << u"env"_s;
    // The name ends in .txt like the associated file, so only the file's absence can make this
    // lookup fail.
    QTest::newRow("file missing") << u"missing.txt"_s << u"Exec=cat %f"_s << QString();
    QTest::newRow("type without association") << u"blob.bin"_s << u"Exec=cat %f"_s << QString();
}

void tst_SystemPaths::execFileFromDataFile()
{
    QFETCH(QString, file);
    QFETCH(QString, execLine);
    QFETCH(QString, program);

    if (QStandardPaths::findExecutable(u"xdg-mime"_s).isEmpty())
        QSKIP("xdg-mime is not installed");
    TemporaryHome home;
    // Sets up the chain to be followed: text/plain names larktest.desktop, and that file under
    // data/applications holds the Exec line.
    home.write(u"config/mimeapps.list"_s, "[Default Applications]\ntext/plain=larktest.desktop\n");
    home.write(u"data/applications/larktest.desktop"_s,
        "[Desktop Entry]\nType=Application\nName=larktest\n" + execLine.toUtf8() + "\n");
    home.write(u"page.txt"_s, "今日の日記\r\n");
    // The length is passed because the data begins with a zero byte, where a plain C string would
    // end.
    home.write(u"blob.bin"_s, QByteArray("\x00\x01\x02\xff\xfe", 5));

    const QString found = SystemPaths::execFileFromDataFile(
        pathOf(home.path() + u'/' + file, cPath::Style::Native));
    if (program.isEmpty()) {
        QCOMPARE(found, QString());
    } else {
        // An Exec line may give a bare name such as "cat", so an absolute result shows it was
        // resolved. Comparing just the file name leaves open where the program is installed.
        QVERIFY2(QFileInfo(found).isAbsolute(), qPrintable(found));
        QCOMPARE(QFileInfo(found).fileName(), program);
        QVERIFY(QFileInfo(found).isExecutable());
    }
}

QTEST_GUILESS_MAIN(tst_SystemPaths)
#include "tst_systempaths.moc"
