#include "platform/Drives.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity PathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity PathCase = Qt::CaseSensitive;
#endif

// File systems that hold no user files: kernel interfaces, memory-backed scratch space and
// read-only package images.
const QSet<QByteArray> &pseudoTypes()
{
    static const QSet<QByteArray> types {
        "autofs",
        "binfmt_misc",
        "bpf",
        "cgroup",
        "cgroup2",
        "configfs",
        "debugfs",
        "devpts",
        "devtmpfs",
        "efivarfs",
        "fusectl",
        "hugetlbfs",
        "mqueue",
        "nsfs",
        "proc",
        "pstore",
        "ramfs",
        "rootfs",
        "rpc_pipefs",
        "securityfs",
        "selinuxfs",
        "squashfs",
        "sysfs",
        "tmpfs",
        "tracefs",
        "fuse.gvfsd-fuse",
        "fuse.portal",
    };
    return types;
}

// Folders whose mounts belong to the system, not to the user.
bool isSystemArea(const QString &root)
{
    static const QStringList areas { QStringLiteral("/proc"), QStringLiteral("/sys"),
        QStringLiteral("/dev"), QStringLiteral("/run"), QStringLiteral("/var/run"),
        QStringLiteral("/var/lock"), QStringLiteral("/snap") };
    for (const QString &area : areas) {
        if (Drives::holds(area, root))
            return true;
    }
    return false;
}

QString cleanRoot(const QString &root)
{
    QString clean = QDir::cleanPath(QDir::fromNativeSeparators(root));
    // A drive root keeps its separator ("C:/"); every other root loses a trailing one.
    if (clean.size() == 2 && clean.at(1) == QLatin1Char(':'))
        clean += QLatin1Char('/');
    return QDir::toNativeSeparators(clean);
}

bool isTopRoot(const QString &root)
{
    return root == QStringLiteral("/") || (root.size() == 3 && root.at(1) == QLatin1Char(':'));
}

} // namespace

bool Drives::holds(const QString &root, const QString &path)
{
    const QString r = QDir::fromNativeSeparators(root);
    const QString p = QDir::fromNativeSeparators(path);
    if (!p.startsWith(r, PathCase))
        return false;
    return p.size() == r.size() || r.endsWith(QLatin1Char('/'))
        || p.at(r.size()) == QLatin1Char('/');
}

QList<Drives::Volume> Drives::select(const QList<Mount> &mounts)
{
    QList<Volume> volumes;
    QSet<QString> seen;
    for (const Mount &mount : mounts) {
        const QString root = cleanRoot(mount.root);
        if (root.isEmpty() || seen.contains(root))
            continue;
        // The top root is a drive whatever it is mounted as (an overlay in a container, say).
        if (!isTopRoot(root)) {
            if (!mount.isDirectory || pseudoTypes().contains(mount.fileSystemType)
                || isSystemArea(QDir::fromNativeSeparators(root)))
                continue;
        }
        seen.insert(root);
        volumes.append({ root, mount.name, mount.ready });
    }
    std::sort(volumes.begin(), volumes.end(), [](const Volume &a, const Volume &b) {
        const bool aTop = a.root == QStringLiteral("/");
        const bool bTop = b.root == QStringLiteral("/");
        if (aTop != bTop)
            return aTop;
        return a.root.compare(b.root, Qt::CaseInsensitive) < 0;
    });
    return volumes;
}

#ifdef Q_OS_WIN

// The drive letters the system has, each with its volume's label; a drive without a medium
// (an empty card reader, say) is listed as not ready.
QList<Drives::Volume> Drives::mounted()
{
    QList<Mount> mounts;
    const DWORD letters = ::GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if (!(letters & (DWORD(1) << i)))
            continue;
        const QString root = QString(QChar(u'A' + i)) + QStringLiteral(":\\");
        const auto *wideRoot = reinterpret_cast<const wchar_t *>(root.utf16());
        if (::GetDriveTypeW(wideRoot) == DRIVE_NO_ROOT_DIR)
            continue;
        wchar_t label[MAX_PATH + 1] = {};
        wchar_t fileSystem[MAX_PATH + 1] = {};
        // No message box asking for a medium while the drives are listed.
        const UINT previous = ::SetErrorMode(SEM_FAILCRITICALERRORS);
        const bool ready = ::GetVolumeInformationW(
            wideRoot, label, MAX_PATH + 1, nullptr, nullptr, nullptr, fileSystem, MAX_PATH + 1);
        ::SetErrorMode(previous);
        mounts.append({ root, QString::fromWCharArray(fileSystem).toLatin1(),
            ready ? QString::fromWCharArray(label) : QString(), true, ready });
    }
    return select(mounts);
}

#else

QList<Drives::Volume> Drives::mounted()
{
    QList<Mount> mounts;
    const QList<QStorageInfo> infos = QStorageInfo::mountedVolumes();
    for (const QStorageInfo &info : infos) {
        mounts.append({ info.rootPath(), info.fileSystemType(), info.name(),
            QFileInfo(info.rootPath()).isDir(), info.isReady() });
    }
    // The root is always offered, even when the system does not report it as mounted.
    const QStorageInfo root = QStorageInfo::root();
    mounts.append({ root.rootPath().isEmpty() ? QDir::rootPath() : root.rootPath(),
        root.fileSystemType(), root.name(), true, true });
    return select(mounts);
}

#endif

QString Drives::rootOf(const QList<Volume> &volumes, const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QString absolute
        = QDir::cleanPath(QDir::current().absoluteFilePath(QDir::fromNativeSeparators(path)));
    QString best;
    for (const Volume &volume : volumes) {
        if (holds(volume.root, absolute) && volume.root.size() > best.size())
            best = volume.root;
    }
    return best;
}
