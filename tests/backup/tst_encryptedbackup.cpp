#include "app/ini.h"
#include "backup/AutoBackupPassword.h"
#include "backup/AutoBackupRunner.h"
#include "backup/BackupContents.h"
#include "backup/BackupError.h"
#include "backup/BackupFinder.h"
#include "backup/BackupWriter.h"
#include "backup/ZipArchive.h"
#include "backup/ZipTools.h"
#include "platform/TextCodec.h"
#include "storage/DateKey.h"
#include "storage/MonthFileTools.h"
#include "support/DiaryFixture.h"
#include "support/FakeSecretStore.h"
#include "support/TestFiles.h"
#include "support/TestProgramFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <string>

#include <windows.h>
#endif

using namespace MonthFileTools;
using namespace Qt::StringLiterals;

namespace {

const QDateTime Made(QDate(2002, 11, 5), QTime(9, 3, 7));
const QString Password = u"春はあけぼの-2002"_s;

void layOutDiary(const DiaryFixture &diary)
{
    diary.write(QDate(2002, 10, 31), u"十月の終わり"_s);
    diary.write(QDate(2002, 11, 1), u"一日目 secret words"_s);
    diary.writeSettings("[poruka]\r\ndir=/x\r\n");
    diary.programFolder.write("temprate/朝.tpr", "天気:\r\n");
}

#ifdef Q_OS_WIN
// Wine's own conversions between a Windows path and the host's: "" where this is no Wine.
QString hostPath(const QString &windowsPath)
{
    using ToHost = char *(CDECL *)(const wchar_t *);
    const auto toHost = reinterpret_cast<ToHost>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    const std::wstring path = QDir::toNativeSeparators(windowsPath).toStdWString();
    char *converted = toHost ? toHost(path.c_str()) : nullptr;
    if (!converted)
        return QString();
    const QString result = QString::fromUtf8(converted);
    HeapFree(GetProcessHeap(), 0, converted);
    return result;
}
QString windowsPathOf(const QString &hostPath)
{
    using ToWindows = wchar_t *(CDECL *)(const char *);
    const auto toWindows = reinterpret_cast<ToWindows>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    wchar_t *converted = toWindows ? toWindows(hostPath.toUtf8().constData()) : nullptr;
    if (!converted)
        return QString();
    const QString result = QString::fromWCharArray(converted);
    HeapFree(GetProcessHeap(), 0, converted);
    return result;
}
#endif

// A tool outside the program, and where it runs: on Windows under Wine the rows may run the
// host system's own tools, which take the host's paths.
struct OutsideTool {
    QString program;
    bool onHost = false;

    QString path(const QString &file) const
    {
#ifdef Q_OS_WIN
        if (onHost)
            return hostPath(file);
#endif
        return file;
    }
};

OutsideTool findTool(const QStringList &names)
{
    for (const QString &name : names) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return { found };
    }
#ifdef Q_OS_WIN
    // 7-Zip's installer leaves its folder off PATH; the tar of Windows 10 and later is bsdtar.
    const QList<std::pair<QString, QString>> windowsTools {
        { u"7z"_s, qEnvironmentVariable("ProgramFiles") + u"/7-Zip/7z.exe"_s },
        { u"bsdtar"_s, qEnvironmentVariable("SystemRoot") + u"/System32/tar.exe"_s }
    };
    for (const auto &[name, tool] : windowsTools) {
        if (names.contains(name) && QFileInfo(tool).isFile())
            return { tool };
    }
    // Wine brings none of them (nor does Debian build them for Windows): the host's own tools
    // open the same file, on the host's side of the drives.
    for (const QString &name : names) {
        for (const QString &folder : { u"/usr/bin/"_s, u"/bin/"_s }) {
            const QString seen = windowsPathOf(folder + name);
            if (!seen.isEmpty() && QFileInfo(seen).isFile())
                return { folder + name, true };
        }
    }
#endif
    return {};
}

// Runs a tool with nothing on its input until it ends: its exit code, or -1.
int runToEnd(const OutsideTool &tool, const QStringList &arguments)
{
#ifdef Q_OS_WIN
    if (tool.onHost) {
        // Wine starts a host program without a handle to wait on: the host's shell runs the
        // tool and notes its exit status in a file, which is waited for.
        QTemporaryDir notes;
        const QString status = QDir(notes.path()).filePath(u"status"_s);
        const QStringList shell = QStringList { u"-c"_s,
            u"\"$@\" </dev/null >\"$0.log\" 2>&1; "
            u"echo $? >\"$0.part\"; mv \"$0.part\" \"$0\""_s,
            hostPath(status), tool.program }
            + arguments;
        // Nothing of the test's own output is handed on: it would stay open in the shell.
        QProcess host;
        host.setProgram(windowsPathOf(u"/bin/sh"_s));
        host.setArguments(shell);
        host.setStandardInputFile(QProcess::nullDevice());
        host.setStandardOutputFile(QProcess::nullDevice());
        host.setStandardErrorFile(QProcess::nullDevice());
        if (!host.startDetached())
            return -1;
        QDeadlineTimer deadline(60000);
        while (!QFileInfo::exists(status) && !deadline.hasExpired())
            QTest::qWait(50);
        bool number = false;
        const int code = TestFiles::read(status).trimmed().toInt(&number);
        return number ? code : -1;
    }
#endif
    QProcess process;
    process.start(tool.program, arguments);
    process.closeWriteChannel(); // a tool asking for a password gets none
    if (!process.waitForFinished(60000))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

class tst_EncryptedBackup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    // With a password every entry of the zip is AES-256 encrypted and reads back only with it;
    // without one nothing is.
    void passwordEncryptsEveryEntry_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("with a password") << Password;
        QTest::newRow("without") << QString();
    }
    void passwordEncryptsEveryEntry()
    {
        QFETCH(QString, password);
        DiaryFixture diary;
        layOutDiary(diary);
        QTemporaryDir target;
        const BackupResult result
            = BackupWriter(diary.monthFiles, BackupNames::Maker::User, password)
                  .write(target.path(), Made);

        const ZipArchive zip = ZipArchive::openForReading(result.path);
        const QList<QByteArray> names = zip.rawNames();
        QCOMPARE(names.size(), 4); // two months, the settings, a template
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(zip.encrypted(i), !password.isEmpty());
        // As libzip itself sees them: AES with a 256-bit key, or nothing.
        int code = 0;
        zip_t *raw = zip_open(QFile::encodeName(result.path).constData(), ZIP_RDONLY, &code);
        QVERIFY(raw);
        for (int i = 0; i < names.size(); ++i) {
            zip_stat_t stat;
            QCOMPARE(zip_stat_index(raw, zip_uint64_t(i), 0, &stat), 0);
            QCOMPARE(int(stat.encryption_method),
                password.isEmpty() ? int(ZIP_EM_NONE) : int(ZIP_EM_AES_256));
        }
        zip_discard(raw);
        // libzip, given no password, reads no encrypted entry.
        QCOMPARE(ZipTools::readZip(result.path).size(), password.isEmpty() ? 4 : 0);

        const BackupContents contents
            = BackupContents::open(result.path, diary.monthFiles, password);
        QCOMPARE(contents.months().size(), 2);
        QCOMPARE(readRows(contents.copy(200211)),
            (QList<Row> { { dateKey(QDate(2002, 11, 1)), u"一日目 secret words"_s } }));
    }

    // An encrypted backup opened without its password or with another one is refused with
    // a message that says which; nothing of it is read.
    void restoreNeedsTheRightPassword_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<bool>("wrong");
        QTest::addColumn<QString>("message");
        QTest::newRow("none") << QString() << false
                              << u"このバックアップにはパスワードが付いています。"_s;
        QTest::newRow("another") << u"春はあけぼの-2003"_s << true << u"パスワードが違います。"_s;
        QTest::newRow("a prefix of it") << Password.left(8) << true << u"パスワードが違います。"_s;
    }
    void restoreNeedsTheRightPassword()
    {
        QFETCH(QString, given);
        QFETCH(bool, wrong);
        QFETCH(QString, message);
        DiaryFixture diary;
        layOutDiary(diary);
        QTemporaryDir target;
        const QString path = BackupWriter(diary.monthFiles, BackupNames::Maker::User, Password)
                                 .write(target.path(), Made)
                                 .path;
        try {
            BackupContents::open(path, diary.monthFiles, given);
            QFAIL("the backup opened");
        } catch (const BackupPasswordError &error) {
            QCOMPARE(error.wrong(), wrong);
            QCOMPARE(error.message(), message + u'\n' + QDir::toNativeSeparators(path));
        }
    }

    // Tools outside the program open a backup made with a password, given the password, and
    // refuse it without.
    void outsideToolsOpenIt_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("withPassword"); // %P the password, %Z the zip, %D the folder
        // 7-Zip's own command is 7zz in Debian 12's 7zip, 7z in Debian 13's.
        QTest::newRow("7-Zip") << u"7zz 7z"_s
                               << QStringList { u"x"_s, u"-p%P"_s, u"-o%D"_s, u"%Z"_s };
        QTest::newRow("bsdtar") << u"bsdtar"_s
                                << QStringList { u"-x"_s, u"--passphrase"_s, u"%P"_s, u"-f"_s,
                                       u"%Z"_s, u"-C"_s, u"%D"_s };
    }
    void outsideToolsOpenIt()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, withPassword);
        const OutsideTool program = findTool(tool.split(u' '));
        QVERIFY2(!program.program.isEmpty(),
            qPrintable(tool + u" is missing: scripts/setup-debian.sh installs it"_s));
        DiaryFixture diary;
        layOutDiary(diary);
        QTemporaryDir target;
        const QString zip = BackupWriter(diary.monthFiles, BackupNames::Maker::User, Password)
                                .write(target.path(), Made)
                                .path;

        const auto extract = [&](const QString &password, const QString &into) {
            QStringList arguments;
            for (QString argument : withPassword)
                arguments.append(argument.replace(u"%P"_s, password)
                                     .replace(u"%Z"_s, program.path(zip))
                                     .replace(u"%D"_s, program.path(into)));
            return runToEnd(program, arguments);
        };
        QTemporaryDir opened;
        QCOMPARE(extract(Password, opened.path()), 0);
        QCOMPARE(readRows(opened.filePath(u"nikki/200211.mdb"_s)),
            (QList<Row> { { dateKey(QDate(2002, 11, 1)), u"一日目 secret words"_s } }));
        QCOMPARE(TestFiles::read(opened.filePath(u"temprate/朝.tpr"_s)), QByteArray("天気:\r\n"));

        QTemporaryDir refused;
        QVERIFY(extract(u"not the password"_s, refused.path()) != 0);
        QVERIFY(!TestFiles::read(refused.filePath(u"temprate/朝.tpr"_s)).contains("天気"));
    }

    // The automatic backups' password lives in the secret store; larkpage.ini only says that
    // there is one. A store that refuses changes nothing.
    void automaticBackupPasswordIsKeptInTheStore()
    {
        TestProgramFolder folder;
        const TextCodec codec = TextCodec::system();
        const ini settings(folder.folder(), codec);
        FakeSecretStore store;
        const AutoBackupPassword stored(settings, store);
        QVERIFY(!stored.isSet());
        QCOMPARE(stored.password(), std::optional<QString>(QString()));

        store.refuse = true;
        QVERIFY(!stored.set(Password));
        QVERIFY(!stored.isSet());
        QCOMPARE(stored.password(), std::optional<QString>(QString()));

        store.refuse = false;
        QVERIFY(stored.set(Password));
        QVERIFY(stored.isSet());
        QCOMPARE(stored.password(), std::optional<QString>(Password));
        QCOMPARE(store.kept.values(), QStringList { Password });
        const QByteArray file = TestFiles::read(settings.filePath());
        QVERIFY(!file.contains(Password.toUtf8()) && !file.contains(codec.encode(Password)));
        QVERIFY(file.contains("[autobackup]"));

        // A set password the store cannot give: no password, so no backup in the clear.
        store.refuse = true;
        QCOMPARE(stored.password(), std::nullopt);
        QVERIFY(!stored.set(QString()));
        QVERIFY(stored.isSet());

        store.refuse = false;
        QVERIFY(stored.set(QString()));
        QVERIFY(!stored.isSet());
        QVERIFY(store.kept.isEmpty());
        QCOMPARE(stored.password(), std::optional<QString>(QString()));
    }

    void passwordRule_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("problem");
        QTest::newRow("none") << QString() << QString() << QString();
        QTest::newRow("eight characters") << u"abcdefgh"_s << u"abcdefgh"_s << QString();
        QTest::newRow("eight Japanese characters")
            << u"はるなつあきふゆ"_s << u"はるなつあきふゆ"_s << QString();
        QTest::newRow("seven characters")
            << u"abcdefg"_s << u"abcdefg"_s << u"パスワードは8文字以上にしてください。"_s;
        QTest::newRow("confirmation differs")
            << u"abcdefgh"_s << u"abcdefgH"_s << u"確認のパスワードが一致しません。"_s;
        QTest::newRow("confirmation only")
            << QString() << u"abcdefgh"_s << u"パスワードは8文字以上にしてください。"_s;
    }
    void passwordRule()
    {
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, problem);
        QCOMPARE(backupPasswordProblem(password, confirmation), problem);
    }

    // The runner asks for the password as a backup is due: the backup is encrypted with it,
    // and left out when a set password cannot be had.
    void automaticBackupUsesThePassword_data()
    {
        QTest::addColumn<std::optional<QString>>("source");
        QTest::newRow("password") << std::optional<QString>(Password);
        QTest::newRow("none set") << std::optional<QString>(QString());
        QTest::newRow("set but not to be had") << std::optional<QString>();
    }
    void automaticBackupUsesThePassword()
    {
        QFETCH(std::optional<QString>, source);
        DiaryFixture diary;
        layOutDiary(diary);
        AutoBackupRunner runner(diary.monthFiles);
        int asked = 0;
        runner.setPasswordSource([&] {
            ++asked;
            return source;
        });
        runner.afterSave(QDateTime::currentDateTime());
        runner.wait();
        QCOMPARE(asked, 1);
        const QList<BackupFinder::Found> made = BackupFinder::inFolder(runner.backup().folder());
        if (!source) {
            QVERIFY(made.isEmpty());
            return;
        }
        QCOMPARE(made.size(), 1);
        const ZipArchive zip = ZipArchive::openForReading(made.first().path);
        for (int i = 0; i < zip.rawNames().size(); ++i)
            QCOMPARE(zip.encrypted(i), !source->isEmpty());
        QCOMPARE(
            BackupContents::open(made.first().path, diary.monthFiles, *source).months().size(), 2);
    }
};

QTEST_GUILESS_MAIN(tst_EncryptedBackup)
#include "tst_encryptedbackup.moc"
