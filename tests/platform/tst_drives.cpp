#include "platform/Drives.h"

#include <QDir>
#include <QTest>

#include <algorithm>

using Mount = Drives::Mount;
using Mounts = QList<Drives::Mount>;

class tst_drives : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void select_data();
    void select();
    void keepsNameAndReadiness();
    void rootOf_data();
    void rootOf();
};

void tst_drives::select_data()
{
    QTest::addColumn<Mounts>("mounts");
    QTest::addColumn<QStringList>("roots");
#ifdef Q_OS_WIN
    // Drive letters, each a root, whatever its file system and whether it has a medium.
    QTest::newRow("drives in letter order") << Mounts { { "D:\\", "CDFS", "DISC", true, false },
        { "C:\\", "NTFS", "", true, true }, { "A:\\", "FAT", "", true, false },
        { "Z:\\", "unix", "", true, true } } << QStringList { "A:\\", "C:\\", "D:\\", "Z:\\" };
    QTest::newRow("a drive reported twice is listed once")
        << Mounts { { "C:\\", "NTFS", "", true, true }, { "C:", "NTFS", "", true, true },
               { "C:/", "NTFS", "", true, true } }
        << QStringList { "C:\\" };
#else

    QTest::newRow("desktop") << Mounts { { "/", "ext4", "", true, true },
        { "/proc", "proc", "", true, true }, { "/sys", "sysfs", "", true, true },
        { "/dev/shm", "tmpfs", "", true, true }, { "/run/user/1000", "tmpfs", "", true, true },
        { "/home", "ext4", "", true, true }, { "/media/usb", "vfat", "USB", true, true },
        { "/boot/efi", "vfat", "", true, true } }
                             << QStringList { "/", "/boot/efi", "/home", "/media/usb" };
    QTest::newRow("container root is an overlay, files bound over files") << Mounts {
        { "/etc/hosts", "ext4", "", false, true }, { "/", "overlay", "", true, true },
        { "/etc/resolv.conf", "ext4", "", false, true }, { "/work", "ext4", "", true, true }
    } << QStringList { "/", "/work" };
    QTest::newRow("memory and package images are no drives") << Mounts {
        { "/tmp", "tmpfs", "", true, true }, { "/snap/core/1", "squashfs", "", true, true },
        { "/mnt/cd", "iso9660", "", true, true }, { "/", "ext4", "", true, true }
    } << QStringList { "/", "/mnt/cd" };
    QTest::newRow("a root reported twice is listed once")
        << Mounts { { "/", "ext4", "", true, true }, { "/data/", "xfs", "", true, true },
               { "/data", "xfs", "", true, true }, { "/", "ext4", "", true, true } }
        << QStringList { "/", "/data" };
    QTest::newRow("root of any type is kept")
        << Mounts { { "/", "rootfs", "", true, true } } << QStringList { "/" };
    QTest::newRow("order: root first, then without regard to case")
        << Mounts { { "/mnt/b", "ext4", "", true, true }, { "/Mnt/a", "ext4", "", true, true },
               { "/", "ext4", "", true, true } }
        << QStringList { "/", "/Mnt/a", "/mnt/b" };
#endif
}

void tst_drives::select()
{
    QFETCH(Mounts, mounts);
    QFETCH(QStringList, roots);
    QStringList got;
    for (const Drives::Volume &volume : Drives::select(mounts))
        got << volume.root;
    QCOMPARE(got, roots);
}

void tst_drives::keepsNameAndReadiness()
{
#ifdef Q_OS_WIN
    const QList<Drives::Volume> volumes = Drives::select(
        { { "C:\\", "NTFS", "", true, true }, { "E:\\", "UDF", "DISC", true, false } });
    QCOMPARE(volumes.size(), 2);
    QCOMPARE(volumes.at(1), (Drives::Volume { "E:\\", "DISC", false }));
    // The system's own list: drive roots, the system drive among them.
    const QList<Drives::Volume> mounted = Drives::mounted();
    QVERIFY(!mounted.isEmpty());
    for (const Drives::Volume &volume : mounted)
        QVERIFY2(volume.root.size() == 3 && volume.root.endsWith(u":\\"), qPrintable(volume.root));
    const QString systemDrive = QDir::toNativeSeparators(QDir::rootPath()).toUpper();
    QVERIFY(std::any_of(mounted.begin(), mounted.end(),
        [&](const Drives::Volume &volume) { return volume.root == systemDrive && volume.ready; }));
#else
    const QList<Drives::Volume> volumes = Drives::select(
        { { "/", "ext4", "", true, true }, { "/media/cd", "udf", "DISC", true, false } });
    QCOMPARE(volumes.size(), 2);
    QCOMPARE(volumes.at(1), (Drives::Volume { "/media/cd", "DISC", false }));
#endif
}

void tst_drives::rootOf_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("root");
#ifdef Q_OS_WIN
    QTest::newRow("a drive's root") << "C:\\"
                                    << "C:\\";
    QTest::newRow("below a drive") << "C:\\diary\\nikki"
                                   << "C:\\";
    QTest::newRow("letters in either case, either separator") << "d:/site/a.htm"
                                                              << "D:\\";
    QTest::newRow("a drive not listed") << "E:\\x"
                                        << "";
    QTest::newRow("empty") << ""
                           << "";
#else

    QTest::newRow("the root itself") << "/"
                                     << "/";
    QTest::newRow("below the root only") << "/etc/apt"
                                         << "/";
    QTest::newRow("a mount itself") << "/media/usb"
                                    << "/media/usb";
    QTest::newRow("below a mount") << "/media/usb/diary"
                                   << "/media/usb";
    QTest::newRow("nested mount wins") << "/media/usb/inner/x"
                                       << "/media/usb/inner";
    QTest::newRow("a longer name is not below") << "/media/usbstick"
                                                << "/";
    QTest::newRow("dots are resolved") << "/media/usb/../usb/a"
                                       << "/media/usb";
    QTest::newRow("empty") << ""
                           << "";
#endif
}

void tst_drives::rootOf()
{
    QFETCH(QString, path);
    QFETCH(QString, root);
#ifdef Q_OS_WIN
    const QList<Drives::Volume> volumes { { "C:\\", "", true }, { "D:\\", "", true } };
#else
    const QList<Drives::Volume> volumes { { "/", "", true }, { "/media/usb", "", true },
        { "/media/usb/inner", "", true } };
#endif
    QCOMPARE(Drives::rootOf(volumes, path), root);
}

QTEST_GUILESS_MAIN(tst_drives)
#include "tst_drives.moc"
