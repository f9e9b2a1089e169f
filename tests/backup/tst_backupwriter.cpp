#include "backup/BackupError.h"
#include "backup/BackupWriter.h"
#include "backup/ZipArchive.h"
#include "backup/ZipTools.h"
#include "storage/DateKey.h"
#include "storage/MonthFileTools.h"
#include "storage/VersionFile.h"
#include "storage/VersionTexts.h"
#include "support/DiaryFixture.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <numeric>

using namespace MonthFileTools;

namespace {

const QDateTime Made(QDate(2002, 11, 5), QTime(9, 3, 7));

// A diary of two months with versions, settings, a template and the page template.
void layOutDiary(DiaryFixture &diary)
{
    diary.clock.pin(Made.addDays(-1));
    diary.write(QDate(2002, 10, 31), QStringLiteral("十月の終わり"));
    diary.write(QDate(2002, 11, 1), QStringLiteral("一日目"));
    diary.write(QDate(2002, 11, 1), QStringLiteral("一日目、書き直し"), Made);
    // Enough rewrites of the 2nd for its first versions to have moved out of the month file.
    for (int i = 0; i <= VersionFile::MoveOutAt + 2; ++i)
        diary.write(QDate(2002, 11, 2), QStringLiteral("二日目%1").arg(i), Made.addSecs(60 * i));
    diary.writeSettings("[poruka]\r\ndir=/x\r\n");
    diary.programFolder.write("html.txt", "<html><!--ここに追加--></html>\r\n");
    diary.programFolder.write("temprate/朝.tpr", "天気:\r\n");
}

// The month file from the backup's bytes, written out to look at with SQLite.
QString writtenOut(const QTemporaryDir &scratch, const QString &name, const QByteArray &bytes)
{
    const QString path = scratch.filePath(QString(name).replace('/', '_'));
    TestFiles::write(path, bytes);
    return path;
}

QString quickCheck(const QString &path)
{
    Connection db(path, SQLITE_OPEN_READONLY);
    return db.query("PRAGMA quick_check").value(0).value(0).value_or(QString());
}

} // namespace

class tst_BackupWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    // The zip, opened with the library itself, holds every month as a sound database with the
    // diary's rows and versions, the settings, the page template and the templates.
    void backupHoldsTheWholeDiary()
    {
        DiaryFixture diary;
        layOutDiary(diary);
        QTemporaryDir target;
        // What killed backups leave: the working file, and the library's own beside it (named
        // with a further ".part" by libzip 1.11, Debian 13's; with eight hex digits on Windows).
        for (const char *left : { "larkpage-backup-20021104-000000.zip.part",
                 "larkpage-backup-20021104-000000.zip.part.Xy12Ab",
                 "larkpage-backup-20021104-000000.zip.part.Xy12Ab.part",
                 "larkpage-backup-20021104-000000.zip.part.010aa585" })
            TestFiles::write(QDir(target.path()).filePath(left), "killed");
        QList<QPair<int, int>> progress;

        const BackupResult result
            = BackupWriter(diary.monthFiles)
                  .write(target.path(), Made, std::nullopt, [&](int done, int total) {
                      progress.append({ done, total });
                  });

        QCOMPARE(result.path, QDir(target.path()).filePath("larkpage-backup-20021105-090307.zip"));
        QCOMPARE(result.months, (QList<int> { 200210, 200211 }));
        QCOMPARE(entriesOf(target.path()), QStringList { "larkpage-backup-20021105-090307.zip" });
        QVERIFY(TestFiles::isOwnerOnly(result.path));

        const QMap<QString, QByteArray> zip = ZipTools::readZip(result.path);
        QCOMPARE(zip.keys(),
            (QStringList { "html.txt", "larkpage.ini", "nikki/200210.mdb", "nikki/200211.mdb",
                "temprate/朝.tpr" }));
        QCOMPARE(zip["larkpage.ini"], diary.settings());
        QCOMPARE(zip["html.txt"], diary.programFolder.read("html.txt"));
        QCOMPARE(zip["temprate/朝.tpr"], diary.programFolder.read("temprate/朝.tpr"));
        QTemporaryDir scratch;
        for (const int yyyymm : { 200210, 200211 }) {
            const QString name = QStringLiteral("nikki/%1.mdb").arg(yyyymm);
            const QString copy = writtenOut(scratch, name, zip[name]);
            QCOMPARE(quickCheck(copy), QStringLiteral("ok"));
            QCOMPARE(readRows(copy), readRows(diary.monthFile(yyyymm / 100, yyyymm % 100)));
            QCOMPARE(userVersion(copy), yyyymm);
        }
        // The month's entry carries its versions from both places they are kept.
        QVERIFY(QFileInfo::exists(VersionFile::of(diary.monthFile(2002, 11))));
        Connection november(
            writtenOut(scratch, "nikki/200211.mdb", zip["nikki/200211.mdb"]), SQLITE_OPEN_READONLY);
        for (const QDate day : { QDate(2002, 11, 1), QDate(2002, 11, 2) }) {
            QStringList inBackup;
            for (const auto &row :
                november.query("SELECT bunsho FROM versions WHERE ymd = ?1 ORDER BY saved DESC",
                    { dateKey(day) }))
                inBackup.append(row.value(0).value_or(QString()));
            QCOMPARE(inBackup, versionTexts(diary.entries.versions(day)));
        }
        QCOMPARE(november.query("SELECT count(*) FROM versions").value(0).value(0),
            std::optional<QString>(QString::number(VersionFile::MoveOutAt + 3)));

        QCOMPARE(progress, (QList<QPair<int, int>> { { 1, 3 }, { 2, 3 }, { 3, 3 } }));
    }

    // While the archive is written, the library's temporary file beside it is readable by its
    // owner only: it holds the whole diary.
    void archiveIsPrivateWhileItIsWritten()
    {
        QTemporaryDir target;
        const QString path = QDir(target.path()).filePath("a.zip.part");
        ZipArchive zip = ZipArchive::create(path);
        QVERIFY(TestFiles::isOwnerOnly(path));
        QByteArray bytes(1 << 20, Qt::Uninitialized);
        for (char &byte : bytes)
            byte = char(QRandomGenerator::global()->generate());
        zip.add("nikki/200211.mdb", bytes, Made);
        QStringList seen;
        zip.close([&](double) {
            for (const QFileInfo &file : QDir(target.path()).entryInfoList(QDir::Files)) {
                if (file.fileName().startsWith("a.zip.part."))
                    seen.append(
                        file.fileName() + (TestFiles::isOwnerOnly(file.filePath()) ? "" : " open"));
            }
        });
        QVERIFY(!seen.isEmpty());
        for (const QString &name : seen)
            QVERIFY2(!name.endsWith(" open"), qPrintable(name));
        QCOMPARE(ZipTools::readZip(path).value("nikki/200211.mdb"), bytes);
        QVERIFY(TestFiles::isOwnerOnly(path));
    }

    void backupOfTheMonthsAskedFor()
    {
        DiaryFixture diary;
        layOutDiary(diary);
        QTemporaryDir target;
        const BackupResult result = BackupWriter(diary.monthFiles)
                                        .write(target.path(), Made, QList<int> { 200211, 200212 });
        QCOMPARE(result.months, QList<int> { 200211 }); // December has no file
        const QStringList names = ZipTools::readZip(result.path).keys();
        QVERIFY(names.contains("nikki/200211.mdb"));
        QVERIFY(!names.contains("nikki/200210.mdb"));
    }

    // A month file that is not a database cannot be copied consistently: it is left out and
    // named, the rest is backed up.
    void damagedMonthIsLeftOutAndNamed()
    {
        DiaryFixture diary;
        layOutDiary(diary);
        TestFiles::write(diary.monthFile(2002, 10), notADatabase());
        QTemporaryDir target;
        const BackupResult result = BackupWriter(diary.monthFiles).write(target.path(), Made);
        QCOMPARE(result.months, QList<int> { 200211 });
        QCOMPARE(result.unreadable, QList<int> { 200210 });
        QVERIFY(!ZipTools::readZip(result.path).contains("nikki/200210.mdb"));
    }

    // The months are copied on several threads and finish in any order (here the early months
    // are the large ones): the zip still holds them in month order, each entry its own month's
    // rows, the damaged months left out in their places, and progress is told on the caller's
    // thread, one month after another.
    void monthsInOrderWhateverTheThreads()
    {
        DiaryFixture diary(Made);
        QList<int> expected;
        QList<int> damaged;
        for (int m = 0; m < 24; ++m) {
            const QDate day = QDate(2000, 1, 9).addMonths(m);
            const int yyyymm = day.year() * 100 + day.month();
            if (m % 7 == 3) {
                TestFiles::write(diary.monthFile(day.year(), day.month()), notADatabase());
                damaged.append(yyyymm);
                continue;
            }
            diary.write(day, QString(m < 6 ? 200000 : 10, QChar(u'月' + m)) + dateKey(day));
            expected.append(yyyymm);
        }
        QThread *const caller = QThread::currentThread();
        QList<int> told;
        bool elsewhere = false;
        QTemporaryDir target;
        const BackupResult result
            = BackupWriter(diary.monthFiles)
                  .write(target.path(), Made, std::nullopt, [&](int done, int total) {
                      told.append(done);
                      QCOMPARE(total, 25);
                      elsewhere = elsewhere || QThread::currentThread() != caller;
                  });
        QCOMPARE(result.months, expected);
        QCOMPARE(result.unreadable, damaged);
        QVERIFY(!elsewhere);
        QList<int> steps(24); // one a month, then once when the file is written and checked
        std::iota(steps.begin(), steps.end(), 1);
        steps.append(25);
        QCOMPARE(told, steps);

        const ZipArchive zip = ZipArchive::openForReading(result.path);
        QList<QByteArray> months;
        for (const QByteArray &name : zip.rawNames()) {
            if (name.startsWith("nikki/"))
                months.append(name);
        }
        QList<QByteArray> inOrder;
        for (const int yyyymm : expected)
            inOrder.append(QByteArray::number(yyyymm).prepend("nikki/").append(".mdb"));
        QCOMPARE(months, inOrder);
        QTemporaryDir scratch;
        const QList<QByteArray> names = zip.rawNames();
        for (int m = 0; m < 24; ++m) {
            const QDate day = QDate(2000, 1, 9).addMonths(m);
            if (m % 7 == 3)
                continue;
            const QByteArray name = inOrder[expected.indexOf(day.year() * 100 + day.month())];
            const QString path = writtenOut(
                scratch, QString::fromUtf8(name), zip.read(int(names.indexOf(name)), 1 << 24));
            Connection db(path, SQLITE_OPEN_READONLY);
            const auto rows = db.query("SELECT ymd, bunsho FROM nikki");
            QCOMPARE(rows.size(), 1);
            QCOMPARE(rows[0].value(0).value_or(QString()), dateKey(day));
            QCOMPARE(rows[0].value(1).value_or(QString()),
                QString(m < 6 ? 200000 : 10, QChar(u'月' + m)) + dateKey(day));
        }
    }

    // A folder that is gone or full: a message naming the backup, no file left behind, and the
    // diary as it was.
    void backupFolderFaults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("gone") << "gone"
                              << "バックアップ先のフォルダがありません。";
        QTest::newRow("a file, not a folder") << "file"
                                              << "バックアップ先のフォルダがありません。";
        QTest::newRow("full") << "full"
                              << "バックアップを作れませんでした。";
        QTest::newRow("same name there") << "taken"
                                         << "同じ名前のバックアップがもうあります。";
    }

    void backupFolderFaults()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        DiaryFixture diary;
        layOutDiary(diary);
        // Enough text that the zip is larger than the file size limit below.
        QRandomGenerator random(42);
        QString big;
        for (int i = 0; i < 4000; ++i)
            big += QString::number(random.generate(), 36);
        diary.write(QDate(2002, 11, 2), big);
        const QList<Row> before = readRows(diary.monthFile(2002, 11));

        QTemporaryDir scratch;
        QString target = scratch.filePath("backups");
        QDir().mkpath(target);
        if (fault == "gone")
            target = scratch.filePath("no such folder");
        if (fault == "file") {
            target = scratch.filePath("a file");
            TestFiles::write(target, "x");
        }
        if (fault == "taken")
            TestFiles::write(QDir(target).filePath("larkpage-backup-20021105-090307.zip"), "old");

        QString shown;
        {
            std::optional<FileSizeLimit> limit;
            if (fault == "full") {
                limit.emplace(8 * 1024);
                QVERIFY(limit->active());
            }
            try {
                BackupWriter(diary.monthFiles).write(target, Made);
            } catch (const BackupError &error) {
                shown = error.message();
            }
        }
        QVERIFY2(shown.startsWith(message), qPrintable(shown));
        QVERIFY2(shown.contains(fault == "gone" || fault == "file"
                         ? target
                         : "larkpage-backup-20021105-090307.zip"),
            qPrintable(shown));
        if (fault == "full" || fault == "taken") {
            const QStringList left = entriesOf(target);
            QCOMPARE(left,
                fault == "taken" ? QStringList { "larkpage-backup-20021105-090307.zip" }
                                 : QStringList());
        }
        QCOMPARE(readRows(diary.monthFile(2002, 11)), before);
        diary.write(QDate(2002, 11, 3), QStringLiteral("まだ書ける"));
        QCOMPARE(diary.entries.load(QDate(2002, 11, 3)).text, QStringLiteral("まだ書ける"));
    }
};

QTEST_GUILESS_MAIN(tst_BackupWriter)
#include "tst_backupwriter.moc"
