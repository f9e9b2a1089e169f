#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#ifdef __linux__
#include <sys/mount.h>
#endif

// A small, fresh memory file system mounted over a folder while it lives: a full disk that is
// really full, or a file system other than the one around it. Mounting needs the right to do so
// (root in the test containers); without it active() is false and the test skips.
class TmpfsMount {
public:
    TmpfsMount(const QString &folder, qint64 bytes)
        : folder_(QFile::encodeName(QDir(folder).absolutePath()))
    {
        QDir().mkpath(folder);
#ifdef __linux__
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
        active_ = ::mount("tmpfs", folder_.constData(), "tmpfs", 0, options.constData()) == 0;
        if (!active_)
            why_ = QString::fromLocal8Bit(std::strerror(errno));
#else
        Q_UNUSED(bytes);
        why_ = QStringLiteral("no tmpfs on this system");
#endif
    }
    ~TmpfsMount()
    {
#ifdef __linux__
        if (active_)
            ::umount2(folder_.constData(), MNT_DETACH);
#endif
    }
    TmpfsMount(const TmpfsMount &) = delete;
    TmpfsMount &operator=(const TmpfsMount &) = delete;

    bool active() const
    {
        return active_;
    }
    // Why the mount failed, for the skip message.
    QString skipReason() const
    {
        return QStringLiteral("cannot mount a tmpfs here (%1); run as root to test this").arg(why_);
    }

    // Fills the file system until no byte more fits.
    void fill() const
    {
        QFile filler(QFile::decodeName(folder_) + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) { }
        while (filler.write("x", 1) == 1) { }
    }

private:
    QByteArray folder_;
    bool active_ = false;
    QString why_;
};
