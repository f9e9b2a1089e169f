#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
