#include "platform/InstanceLock.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// The single-copy lock: taken, refused while another holds it, free again once its holder has
// ended however it ended, and kept apart from QLockFile's lock on the same file.
class tst_instancelock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void takenWhileFreeAndItsFileRemovedOnRelease();
    void refusedWhileAnotherLockHoldsIt();
    void freeOnceTheHoldingProcessIsKilled();
    void fileOfAnEndedHolderIsTakenOver();
    void keptApartFromQLockFile();
    void unavailableWhereNoFileCanBeMade();

private:
    QString lockPath() const { return dir_->filePath(QStringLiteral("larkpage.lock")); }
    QByteArray fileContents() const
    {
        QFile file(lockPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::optional<QTemporaryDir> dir_;
};

void tst_instancelock::init()
{
    dir_.emplace();
    QVERIFY(dir_->isValid());
}

void tst_instancelock::takenWhileFreeAndItsFileRemovedOnRelease()
{
    {
        InstanceLock lock(lockPath());
        QCOMPARE(lock.tryLock(), InstanceLock::Result::Locked);
        QVERIFY(lock.isLocked());
        QVERIFY(QFile::exists(lockPath()));
        QVERIFY(TestFiles::isOwnerOnly(lockPath()));
        // The file names its holder as QLockFile does: process, application, host.
        const QList<QByteArray> lines = fileContents().split('\n');
        QVERIFY(lines.size() >= 3);
        QCOMPARE(lines.at(0).toLongLong(), QCoreApplication::applicationPid());
        QCOMPARE(QString::fromUtf8(lines.at(1)), QCoreApplication::applicationName());
    }
    QVERIFY(!QFile::exists(lockPath()));
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void tst_instancelock::refusedWhileAnotherLockHoldsIt()
{
    InstanceLock first(lockPath());
    QCOMPARE(first.tryLock(), InstanceLock::Result::Locked);
    InstanceLock second(lockPath());
    QCOMPARE(second.tryLock(), InstanceLock::Result::HeldByOther);
    QVERIFY(!second.isLocked());
    // A refusal leaves the holder's file as it was.
    QCOMPARE(fileContents().split('\n').at(0).toLongLong(), QCoreApplication::applicationPid());

    first.unlock();
    QVERIFY(!QFile::exists(lockPath()));
    QCOMPARE(second.tryLock(), InstanceLock::Result::Locked);
    QVERIFY(QFile::exists(lockPath()));
}

void tst_instancelock::freeOnceTheHoldingProcessIsKilled()
{
    QProcess holder;
#ifdef Q_OS_WIN
    // Another process holding this same lock: Windows lets go of LockFileEx locks at its end.
    holder.start(QStringLiteral(INSTANCELOCK_HOLDER), { lockPath() });
    QVERIFY(holder.waitForStarted());
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readAllStandardOutput().trimmed(), QByteArray("held"));
#else
    // flock(1) takes the same kind of lock on the file, then becomes the shell, which holds it
    // for as long as it runs.
    holder.start(QStringLiteral("flock"),
        { QStringLiteral("--exclusive"), QStringLiteral("--no-fork"), lockPath(),
            QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("echo held; read line") });
    QVERIFY(holder.waitForStarted());
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readAllStandardOutput(), QByteArray("held\n"));
#endif

    InstanceLock lock(lockPath());
    QCOMPARE(lock.tryLock(), InstanceLock::Result::HeldByOther);

    // Killed, it has no chance to clean up: the kernel lets go of its lock.
    holder.kill();
    QVERIFY(holder.waitForFinished());
    QVERIFY(QFile::exists(lockPath()));
    QCOMPARE(lock.tryLock(), InstanceLock::Result::Locked);
}

void tst_instancelock::fileOfAnEndedHolderIsTakenOver()
{
    // What a crashed copy left: a file naming a process that is gone, with no lock on it.
    QProcess gone;
#ifdef Q_OS_WIN
    gone.start(QStringLiteral(INSTANCELOCK_HOLDER), { QStringLiteral("--exit") });
#else
    gone.start(QStringLiteral("true"));
#endif
    QVERIFY(gone.waitForFinished());
    {
        QFile file(lockPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::number(gone.processId())
            + "\nlarkpage\nanother-host-with-a-long-name\nmachine\nboot\n");
    }

    InstanceLock lock(lockPath());
    QCOMPARE(lock.tryLock(), InstanceLock::Result::Locked);
    // The earlier note gives way to this process, line for line.
    const QList<QByteArray> lines = fileContents().split('\n');
    QCOMPARE(lines.at(0).toLongLong(), QCoreApplication::applicationPid());
    QVERIFY(!fileContents().contains("another-host"));
}

void tst_instancelock::keptApartFromQLockFile()
{
    {
        QLockFile theirs(lockPath());
        QVERIFY(theirs.tryLock(0));
        InstanceLock ours(lockPath());
        QCOMPARE(ours.tryLock(), InstanceLock::Result::HeldByOther);
    }
    InstanceLock ours(lockPath());
    QCOMPARE(ours.tryLock(), InstanceLock::Result::Locked);
    QLockFile theirs(lockPath());
    // Even one that takes over stale locks at once finds this one held.
    theirs.setStaleLockTime(1);
    QTest::qWait(5);
    QVERIFY(!theirs.tryLock(0));
    QVERIFY(ours.isLocked());
    QVERIFY(QFile::exists(lockPath()));
}

void tst_instancelock::unavailableWhereNoFileCanBeMade()
{
    InstanceLock lock(dir_->filePath(QStringLiteral("no such folder/larkpage.lock")));
    QCOMPARE(lock.tryLock(), InstanceLock::Result::Unavailable);
    QVERIFY(!lock.isLocked());
}

QTEST_GUILESS_MAIN(tst_instancelock)
#include "tst_instancelock.moc"
