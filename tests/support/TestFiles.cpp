#include "support/TestFiles.h"

#include "platform/FolderListing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

void writeBytes(QFile &file, const QByteArray &bytes)
{
    const QString path = file.fileName();
    QVERIFY2(QDir().mkpath(QFileInfo(path).absolutePath()), qPrintable(path));
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QVERIFY2(file.write(bytes) == bytes.size(), qPrintable(path));
}

} // namespace

void TestFiles::write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    writeBytes(file, bytes);
}

void TestFiles::write(const QString &path, const QByteArray &bytes, const QDateTime &lastWritten)
{
    QFile file(path);
    writeBytes(file, bytes);
    if (!file.isOpen())
        return;
    file.flush(); // a write at close would set the time again
    QVERIFY2(file.setFileTime(lastWritten, QFileDevice::FileModificationTime), qPrintable(path));
}

QByteArray TestFiles::read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TestFiles::symlink(const QString &target, const QString &link)
{
#ifdef Q_OS_WIN
    const QString native = QDir::toNativeSeparators(target);
    const bool folder
        = QFileInfo(QDir(QFileInfo(link).absolutePath()).absoluteFilePath(target)).isDir();
    return ::CreateSymbolicLinkW(
        reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(link).utf16()),
        reinterpret_cast<const wchar_t *>(native.utf16()),
        (folder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0) | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
#else
    return QFile::link(target, link);
#endif
}

QString TestFiles::noLinksHere()
{
#ifdef Q_OS_WIN
    static const QString why = [] {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("target"));
        const QString link = dir.filePath(QStringLiteral("link"));
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly))
            return QStringLiteral("cannot make a file to link to");
        file.close();
        if (!symlink(target, link))
            return QStringLiteral("this user may not make symbolic links (Developer Mode is off)");
        if (!QFileInfo(link).isSymLink())
            return QStringLiteral("symbolic links are made but not seen as links (Wine)");
        return QString();
    }();
    return why;
#else
    return QString();
#endif
}

QString TestFiles::missingFolderWords()
{
#ifdef Q_OS_WIN
    return FolderListing::describe(ERROR_PATH_NOT_FOUND);
#else
    return QStringLiteral("No such file or directory");
#endif
}

bool TestFiles::hardLink(const QString &target, const QString &link)
{
#ifdef Q_OS_WIN
    return ::CreateHardLinkW(
        reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(link).utf16()),
        reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(target).utf16()), nullptr);
#else
    return ::link(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
#endif
}

QFileDevice::Permissions TestFiles::shownAs(QFileDevice::Permissions permissions)
{
    QTemporaryDir dir;
    const QString probe = dir.filePath(QStringLiteral("probe"));
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly)) {
        QTest::qFail("cannot make a file to read permissions back from", __FILE__, __LINE__);
        return {};
    }
    file.close();
    QFile::setPermissions(probe, permissions);
    const QFileDevice::Permissions shown = QFile::permissions(probe);
    // Writable again, so that the folder can go.
    QFile::setPermissions(probe, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return shown;
}

bool TestFiles::isOwnerOnly(const QString &path)
{
    if (!QFileInfo::exists(path))
        return false;
#ifdef Q_OS_WIN
    return QFile::permissions(path) == shownAs(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#else
    return (QFile::permissions(path) & 0x0077) == QFileDevice::Permissions();
#endif
}
