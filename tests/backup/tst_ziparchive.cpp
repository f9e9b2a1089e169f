#include "backup/ZipArchive.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

#include <future>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString Password = u"春はあけぼの-2002"_s;

struct Entry {
    QString name;
    QByteArray bytes;
    QDateTime modified; // even seconds: what a zip's time keeps
    bool packed; // deflated apart, on another thread, or added whole
};

// Entries as a backup holds them, packed ones between whole ones: a long compressible one,
// one that does not compress, and the shortest one that may be packed.
QList<Entry> someEntries()
{
    QByteArray noise(70000, Qt::Uninitialized);
    QRandomGenerator generator(25);
    for (char &byte : noise)
        byte = char(generator.bounded(256));
    const QDateTime at(QDate(2002, 11, 5), QTime(9, 3, 6));
    return {
        { u"larkpage.ini"_s, "[poruka]\r\ndir=/x\r\n", at, false },
        { u"nikki/200210.mdb"_s, QString(40000, u'月').toUtf8(), at.addDays(-40), true },
        { u"nikki/200211.mdb"_s, noise, at.addSecs(-2), true },
        { u"nikki/200212.mdb"_s, "twenty bytes exactly", at.addSecs(-4), true },
        { u"temprate/朝.tpr"_s, "天気:\r\n", at.addSecs(-6), false },
    };
}

// An archive at path holding entries in order, the packed ones packed on threads of their own.
void writeArchive(const QString &path, const QList<Entry> &entries, const QByteArray &password)
{
    std::vector<std::future<ZipArchive::Packed>> packing;
    for (const Entry &entry : entries) {
        if (entry.packed)
            packing.push_back(std::async(std::launch::async, [&entry, &password] {
                return ZipArchive::pack(entry.name, entry.bytes, entry.modified, password);
            }));
    }
    ZipArchive zip = ZipArchive::create(path);
    zip.setPassword(password);
    size_t next = 0;
    for (const Entry &entry : entries) {
        if (entry.packed)
            zip.addPacked(packing[next++].get());
        else
            zip.add(entry.name, entry.bytes, entry.modified);
    }
    zip.close();
}

// The entry's stored method and sizes, as the library reads them from the file.
zip_stat_t storedStat(const QString &path, int index)
{
    int code = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    zip_stat_t stat {};
    if (zip) {
        zip_stat_index(zip, zip_uint64_t(index), 0, &stat);
        zip_discard(zip);
    }
    return stat;
}

} // namespace

class tst_ZipArchive : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    // Packed entries read back as they went in, in the order they were added, deflated, with
    // their times, and encrypted with the archive's password exactly when there is one.
    void packedEntriesReadBack_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("in the clear") << QString();
        QTest::newRow("with a password") << Password;
    }
    void packedEntriesReadBack()
    {
        QFETCH(QString, password);
        const QList<Entry> entries = someEntries();
        QTemporaryDir target;
        const QString path = QDir(target.path()).filePath(u"a.zip"_s);
        writeArchive(path, entries, password.toUtf8());

        const ZipArchive zip = ZipArchive::openForReading(path, password.toUtf8());
        QList<QByteArray> names;
        for (const Entry &entry : entries)
            names.append(entry.name.toUtf8());
        QCOMPARE(zip.rawNames(), names);
        for (int i = 0; i < entries.size(); ++i) {
            QCOMPARE(zip.read(i, 1 << 20), entries[i].bytes);
            QCOMPARE(zip.modified(i), entries[i].modified);
            QCOMPARE(zip.encrypted(i), !password.isEmpty());
        }
        const zip_stat_t months = storedStat(path, 1);
        QCOMPARE(months.comp_method, zip_uint16_t(ZIP_CM_DEFLATE));
        QVERIFY(months.comp_size < months.size / 10);

        if (password.isEmpty())
            return;
        for (const auto &[tried, refused] : { std::pair { QByteArray(), ZIP_ER_NOPASSWD },
                 std::pair { QByteArray("not the password"), ZIP_ER_WRONGPASSWD } }) {
            const ZipArchive locked = ZipArchive::openForReading(path, tried);
            for (int i = 0; i < entries.size(); ++i) {
                try {
                    locked.read(i, 1 << 20);
                    QFAIL(qPrintable(entries[i].name + u" read without its password"_s));
                } catch (const ZipError &error) {
                    QCOMPARE(error.code(), refused);
                }
            }
        }
    }

    // Tools outside the program take the archive of packed entries apart (checking every
    // entry's checksum), given the password where there is one.
    void outsideToolsReadIt_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("arguments"); // %P the password, %Z the zip, %D the folder
        QTest::addColumn<QString>("password");
        const QStringList sevenZip { u"x"_s, u"-p%P"_s, u"-o%D"_s, u"%Z"_s };
        const QStringList bsdtar { u"-x"_s, u"--passphrase"_s, u"%P"_s, u"-f"_s, u"%Z"_s, u"-C"_s,
            u"%D"_s };
        // 7-Zip's own command is 7zz in Debian 12's 7zip, 7z in Debian 13's.
        QTest::newRow("unzip") << u"unzip"_s << QStringList { u"-q"_s, u"%Z"_s, u"-d"_s, u"%D"_s }
                               << QString();
        QTest::newRow("7-Zip") << u"7zz 7z"_s << sevenZip << QString();
        QTest::newRow("7-Zip, password") << u"7zz 7z"_s << sevenZip << Password;
        QTest::newRow("bsdtar") << u"bsdtar"_s << bsdtar << QString();
        QTest::newRow("bsdtar, password") << u"bsdtar"_s << bsdtar << Password;
    }
    void outsideToolsReadIt()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, arguments);
        QFETCH(QString, password);
        QString program;
        for (const QString &name : tool.split(u' ')) {
            if (program.isEmpty())
                program = QStandardPaths::findExecutable(name);
        }
#ifdef Q_OS_WIN
        // None of them comes with the system under Wine. The archive is made by the same code as
        // on Linux, where every row runs; packedEntriesReadBack reads it back here.
        if (program.isEmpty())
            QSKIP(qPrintable(tool + u" is not installed on this system"_s));
#endif
        QVERIFY2(!program.isEmpty(),
            qPrintable(tool + u" is missing: scripts/setup-debian.sh installs it"_s));
        const QList<Entry> entries = someEntries();
        QTemporaryDir target;
        const QString path = QDir(target.path()).filePath(u"a.zip"_s);
        writeArchive(path, entries, password.toUtf8());

        QTemporaryDir opened;
        for (QString &argument : arguments)
            argument.replace(u"%P"_s, password.isEmpty() ? u"-"_s : password)
                .replace(u"%Z"_s, path)
                .replace(u"%D"_s, opened.path());
        QProcess process;
        process.start(program, arguments);
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        for (const Entry &entry : entries)
            QCOMPARE(TestFiles::read(QDir(opened.path()).filePath(entry.name)), entry.bytes);
    }
};

QTEST_GUILESS_MAIN(tst_ZipArchive)
#include "tst_ziparchive.moc"
