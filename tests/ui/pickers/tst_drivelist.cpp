#include "ui/pickers/DriveList.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class tst_drivelist : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void listsMountedVolumes();
    void setDriveChoosesLongestRoot_data();
    void setDriveChoosesLongestRoot();
    void unreadableVolumeKeepsPrevious_data();
    void unreadableVolumeKeepsPrevious();

private:
    QString root(const char *sub) const { return QDir::toNativeSeparators(tmp_->filePath(sub)); }

    std::unique_ptr<QTemporaryDir> tmp_;
    QList<Drives::Volume> volumes_;
};

void tst_drivelist::init()
{
    tmp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp_->isValid());
    QVERIFY(QDir(tmp_->path()).mkpath("outer/inner/x"));
    QVERIFY(QDir(tmp_->path()).mkpath("other"));
    // "gone" is a volume whose medium was taken out; "notready" one the system reports unready.
    QVERIFY(QDir(tmp_->path()).mkpath("notready"));
    volumes_ = { { root("outer"), "", true }, { root("outer/inner"), "INNER", true },
        { root("other"), "", true }, { root("gone"), "", true }, { root("notready"), "", false } };
}

void tst_drivelist::listsMountedVolumes()
{
    DriveList list;
    QVERIFY(list.count() >= 1);
    QCOMPARE(list.itemData(0).toString(), QDir::toNativeSeparators(QDir::rootPath()));
    // The volume of the current directory is the one chosen.
    QVERIFY(Drives::holds(list.drive(), QDir::currentPath()));
    QCOMPARE(list.drive(), Drives::rootOf(list.volumes(), QDir::currentPath()));
}

void tst_drivelist::setDriveChoosesLongestRoot_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("inside nested volume") << "outer/inner/x"
                                          << "outer/inner" << true;
    QTest::newRow("inside outer only") << "outer/y"
                                       << "outer" << true;
    QTest::newRow("volume root itself") << "other"
                                        << "other" << true;
    QTest::newRow("no listed volume") << "elsewhere"
                                      << "other" << false;
}

void tst_drivelist::setDriveChoosesLongestRoot()
{
    QFETCH(QString, path);
    QFETCH(QString, chosen);
    QFETCH(bool, accepted);

    DriveList list;
    list.setVolumes(volumes_);
    QVERIFY(list.setDrive(root("other")));
    QSignalSpy changed(&list, &DriveList::driveChanged);

    QCOMPARE(list.setDrive(tmp_->filePath(path)), accepted);
    const QString expected = root(chosen.toUtf8().constData());
    QCOMPARE(list.drive(), expected);
    QCOMPARE(list.currentData().toString(), expected);
    QCOMPARE(changed.count(), chosen == "other" ? 0 : 1);
    if (!changed.isEmpty())
        QCOMPARE(changed.at(0).at(0).toString(), expected);
}

void tst_drivelist::unreadableVolumeKeepsPrevious_data()
{
    QTest::addColumn<QString>("volume");
    QTest::newRow("medium taken out") << "gone";
    QTest::newRow("not ready") << "notready";
}

void tst_drivelist::unreadableVolumeKeepsPrevious()
{
    QFETCH(QString, volume);
    DriveList list;
    list.setVolumes(volumes_);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QVERIFY(list.setDrive(root("other")));
    QSignalSpy changed(&list, &DriveList::driveChanged);

    QVERIFY(!list.setDrive(root(volume.toUtf8().constData())));
    QCOMPARE(list.drive(), root("other"));

    // The user steps down the list onto it (the next row after "other" is "gone", then
    // "notready"): the list goes back to the volume it had.
    const int target = list.findData(root(volume.toUtf8().constData()));
    QVERIFY(target > list.currentIndex());
    while (list.currentIndex() < target - 1) {
        // Step over readable volumes without choosing them.
        list.setCurrentIndex(list.currentIndex() + 1);
    }
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(list.drive(), root("other"));
    QCOMPARE(list.currentData().toString(), root("other"));
    QCOMPARE(changed.count(), 0);

    // A readable volume is still taken afterwards.
    QVERIFY(list.setDrive(root("outer")));
    QCOMPARE(changed.count(), 1);
}

QTEST_MAIN(tst_drivelist)
#include "tst_drivelist.moc"
