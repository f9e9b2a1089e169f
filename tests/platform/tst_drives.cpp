#include "platform/Drives.h"

#include <QTest>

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
    const QList<Drives::Volume> volumes = Drives::select(
        { { "/", "ext4", "", true, true }, { "/media/cd", "udf", "DISC", true, false } });
    QCOMPARE(volumes.size(), 2);
    QCOMPARE(volumes.at(1), (Drives::Volume { "/media/cd", "DISC", false }));
}

void tst_drives::rootOf_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("root");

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
}

void tst_drives::rootOf()
{
    QFETCH(QString, path);
    QFETCH(QString, root);
    const QList<Drives::Volume> volumes { { "/", "", true }, { "/media/usb", "", true },
        { "/media/usb/inner", "", true } };
    QCOMPARE(Drives::rootOf(volumes, path), root);
}

QTEST_GUILESS_MAIN(tst_drives)
#include "tst_drives.moc"
