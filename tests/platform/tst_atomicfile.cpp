#include "platform/AtomicFile.h"

#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"
#include "support/TestProgramFolder.h"

#include <QDir>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

class tst_AtomicFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writes_data();
    void writes();
    void failureLeavesFileAsItWas_data();
    void failureLeavesFileAsItWas();
    void shortWriteLeavesFileAsItWas();
    void ownerOnlyFromTheStart_data();
    void ownerOnlyFromTheStart();
};

void tst_AtomicFile::writes_data()
{
    QTest::addColumn<QByteArray>("before"); // empty: no file yet
    QTest::addColumn<QByteArray>("contents");

    QTest::newRow("new file") << QByteArray() << QByteArray("[poruka]\r\nfolder=/a\r\n");
    QTest::newRow("longer file replaced by a shorter one")
        << QByteArray(5000, 'x') << QByteArray("short\r\n");
    QTest::newRow("file emptied") << QByteArray("old") << QByteArray();
}

void tst_AtomicFile::writes()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, contents);

    TestProgramFolder dir;
    if (!before.isEmpty())
        dir.write(u"a.txt"_s, before);

    const WriteResult written = writeFileAtomically(dir.filePath(u"a.txt"_s), contents);
    QVERIFY2(written.ok(), qPrintable(written.reason()));
    QVERIFY(dir.exists(u"a.txt"_s));
    QCOMPARE(dir.read(u"a.txt"_s), contents);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { u"a.txt"_s });
}

void tst_AtomicFile::failureLeavesFileAsItWas_data()
{
    QTest::addColumn<QString>("target");

    // Tests run as root, so a read-only folder would not stop the write.
    QTest::newRow("parent is a file") << u"keep.txt/a.txt"_s;
    QTest::newRow("parent missing") << u"nowhere/a.txt"_s;
    QTest::newRow("target is a folder") << u"sub"_s;
}

void tst_AtomicFile::failureLeavesFileAsItWas()
{
    QFETCH(QString, target);

    TestProgramFolder dir;
    dir.write(u"keep.txt"_s, "kept");
    dir.write(u"sub/inner.txt"_s, "inner");

    const WriteResult written = writeFileAtomically(dir.filePath(target), "new contents");
    QVERIFY(!written.ok());
    QVERIFY(!written.reason().isEmpty());
    QCOMPARE(dir.read(u"keep.txt"_s), QByteArray("kept"));
    QCOMPARE(dir.read(u"sub/inner.txt"_s), QByteArray("inner"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        (QStringList { u"keep.txt"_s, u"sub"_s }));
}

// A disk that fills up mid-write gives a short write; the old file must stay, not a cut one.
void tst_AtomicFile::shortWriteLeavesFileAsItWas()
{
    TestProgramFolder dir;
    const QByteArray before = "[poruka]\r\nfolder=/old\r\n";
    dir.write(u"a.txt"_s, before);

    std::optional<WriteResult> written;
    {
        FileSizeLimit limit(64);
        if (limit.active())
            written = writeFileAtomically(dir.filePath(u"a.txt"_s), QByteArray(1000, 'x'));
    }
    if (!written)
        QSKIP("cannot lower the file size limit");
    QVERIFY(!written->ok());
    QVERIFY(!written->reason().isEmpty());
    QCOMPARE(dir.read(u"a.txt"_s), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { u"a.txt"_s });
}

QTEST_GUILESS_MAIN(tst_AtomicFile)
#include "tst_atomicfile.moc"

void tst_AtomicFile::ownerOnlyFromTheStart_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<int>("access");
    QTest::addColumn<bool>("private_");
    QTest::newRow("new, owner only") << false << int(FileAccess::OwnerOnly) << true;
    QTest::newRow("readable by all, rewritten owner only")
        << true << int(FileAccess::OwnerOnly) << true;
    QTest::newRow("readable by all, rewritten as usual") << true << int(FileAccess::Usual) << false;
}

void tst_AtomicFile::ownerOnlyFromTheStart()
{
    QFETCH(bool, existing);
    QFETCH(int, access);
    QFETCH(bool, private_);
    TestProgramFolder dir;
    const QString path = dir.filePath(u"a.txt"_s);
    if (existing) {
        dir.write(u"a.txt"_s, "old");
        QVERIFY(QFile::setPermissions(path,
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                | QFileDevice::ReadOther));
    }
    const WriteResult written = writeFileAtomically(path, "new", FileAccess(access));
    QVERIFY2(written.ok(), qPrintable(written.reason()));
    QCOMPARE(dir.read(u"a.txt"_s), QByteArray("new"));
    // On Windows the two come to the same: the folder keeps the file private.
    QCOMPARE(QFile::permissions(path),
        TestFiles::shownAs(private_ ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                    : QFileDevice::ReadOwner | QFileDevice::WriteOwner
                    | QFileDevice::ReadGroup | QFileDevice::ReadOther));
}
