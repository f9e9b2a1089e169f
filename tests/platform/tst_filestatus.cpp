#include "platform/FileIdentity.h"
#include "platform/FileStatus.h"
#include "platform/FileTimes.h"
#include "platform/FolderListing.h"
#include "support/TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

Q_DECLARE_METATYPE(FileStatus::Kind)

namespace {

// Writes bytes to path and sets its last write to moment (milliseconds, as the system takes it).
// On POSIX the time is set by the system's own call: Qt 6.8 refuses times past the year 2262,
// which it passes through nanoseconds in 64 bits.
bool writeFile(const QString &path, const QByteArray &bytes, const QDateTime &moment)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        return false;
#ifdef Q_OS_UNIX
    const qint64 msecs = moment.toMSecsSinceEpoch();
    const qint64 seconds = msecs >= 0 ? msecs / 1000 : -((-msecs + 999) / 1000);
    const timespec times[2] = { { 0, UTIME_OMIT },
        { static_cast<time_t>(seconds), static_cast<long>((msecs - seconds * 1000) * 1000000) } };
    return ::futimens(file.handle(), times) == 0;
#else
    return file.setFileTime(moment, QFileDevice::FileModificationTime);
#endif
}

} // namespace

// One record of a file's facts, the same whichever way it is asked for: by its path, through a
// listing of its folder, as its last-write time, as its identity.
class tst_FileStatus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(scratch_.isValid()); }

    void statusOfEachKind_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QDateTime>("written"); // of the file made
        QTest::addColumn<bool>("exists");
        QTest::addColumn<FileStatus::Kind>("kind");
        const QDateTime when(QDate(2002, 11, 5), QTime(9, 3, 7, 125), QTimeZone::utc());
        QTest::newRow("a file") << "file" << when << true << FileStatus::Kind::File;
        QTest::newRow("a folder") << "folder" << when << true << FileStatus::Kind::Folder;
        QTest::newRow("a link to a file") << "link" << when << true << FileStatus::Kind::File;
        QTest::newRow("a link to nothing") << "dangling" << when << false << FileStatus::Kind::File;
        QTest::newRow("nothing") << "missing" << when << false << FileStatus::Kind::File;
        // Beyond what nanoseconds since 1970 hold in 64 bits (the year 2262), within what the
        // usual file systems keep.
        QTest::newRow("written in 2300")
            << "file" << QDateTime(QDate(2300, 3, 1), QTime(12, 0, 0, 500), QTimeZone::utc())
            << true << FileStatus::Kind::File;
    }
    void statusOfEachKind()
    {
        QFETCH(QString, what);
        QFETCH(QDateTime, written);
        QFETCH(bool, exists);
        QFETCH(FileStatus::Kind, kind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray bytes("十一月五日の日記\r\n");
        const QString target = dir.filePath(QStringLiteral("target.txt"));
        const QString path = dir.filePath(QStringLiteral("entry"));
        if (what == "file") {
            QVERIFY(writeFile(path, bytes, written));
        } else if (what == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (what == "link" || what == "dangling") {
            if (const QString why = TestFiles::noLinksHere(); !why.isEmpty())
                QSKIP(qPrintable(why));
            if (what == "link")
                QVERIFY(writeFile(target, bytes, written));
            QVERIFY(TestFiles::symlink(
                what == "link" ? target : dir.filePath(QStringLiteral("gone")), path));
        }

        const std::optional<FileStatus> status = FileStatus::of(path);
        QCOMPARE(status.has_value(), exists);
        const std::optional<std::time_t> lastWrite = FileTimes::lastWrite(path);
        if (!exists) {
            QVERIFY(!lastWrite);
            QVERIFY(!FileIdentity::same(path, path));
            return;
        }
        QCOMPARE(status->kind, kind);
        QCOMPARE(status->isFolder(), kind == FileStatus::Kind::Folder);
        // The listing of the folder gives the very same record.
        FolderListing listing(QFile::encodeName(dir.path()).toStdString());
        QCOMPARE(listing.status("entry"), status);
        QVERIFY(FileIdentity::same(path, path));

        if (kind == FileStatus::Kind::Folder) {
            QVERIFY(!lastWrite); // a folder has no time there
            return;
        }
        QCOMPARE(status->size, qint64(bytes.size()));
        const qint64 ms = written.toMSecsSinceEpoch();
        const qint64 seconds = ms / 1000;
        QCOMPARE(status->modified.seconds, seconds);
        QCOMPARE(status->modified.milliseconds(), ms);
        QVERIFY(status->modified.nanoseconds >= 0 && status->modified.nanoseconds < 1000000000);
        QVERIFY(lastWrite);
        QCOMPARE(qint64(*lastWrite), seconds);
    }

    // The identity tells one file from another, whatever name leads to it.
    void identityOfNames()
    {
        const QString file = scratch_.filePath(QStringLiteral("a.txt"));
        const QString copy = scratch_.filePath(QStringLiteral("b.txt"));
        const QString link = scratch_.filePath(QStringLiteral("c.txt"));
        const QDateTime when(QDate(2002, 11, 5), QTime(9, 3, 7), QTimeZone::utc());
        QVERIFY(writeFile(file, "same bytes", when));
        QVERIFY(writeFile(copy, "same bytes", when));
        const std::optional<FileStatus> a = FileStatus::of(file);
        const std::optional<FileStatus> b = FileStatus::of(copy);
        QVERIFY(a && b);
        QVERIFY(b->identity != a->identity);
        QCOMPARE(a->identity.device, b->identity.device);
        QVERIFY(!FileIdentity::same(file, copy));
        // A link leads to the same identity, where the system has links a program sees.
        if (TestFiles::noLinksHere().isEmpty()) {
            QVERIFY(TestFiles::symlink(file, link));
            const std::optional<FileStatus> c = FileStatus::of(link);
            QVERIFY(c);
            QCOMPARE(c->identity, a->identity);
            QVERIFY(FileIdentity::same(file, link));
        }
        QVERIFY(!FileIdentity::same(file, scratch_.filePath(QStringLiteral("gone"))));
        // Rewritten to the same size: the record shows it.
        QVERIFY(writeFile(file, "SAME BYTES", when.addSecs(3)));
        QVERIFY(FileStatus::of(file) != a);
    }

private:
    QTemporaryDir scratch_;
};

QTEST_GUILESS_MAIN(tst_FileStatus)
#include "tst_filestatus.moc"
