#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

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
