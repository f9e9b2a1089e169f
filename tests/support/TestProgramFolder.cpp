#include "support/TestProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

TestProgramFolder::TestProgramFolder() : folder_(dir_.path())
{
    if (!dir_.isValid())
        QTest::qFail("cannot make a temporary program folder", __FILE__, __LINE__);
}

QString TestProgramFolder::filePath(const QString &relative) const
{
    return folder_.filePath(QDir::toNativeSeparators(relative));
}

void TestProgramFolder::write(const QString &relative, const QByteArray &bytes) const
{
    const QString target = filePath(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        QTest::qFail(qPrintable(QStringLiteral("cannot write ") + target), __FILE__, __LINE__);
}

QByteArray TestProgramFolder::read(const QString &relative) const
{
    QFile file(filePath(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TestProgramFolder::exists(const QString &relative) const
{
    return QFileInfo::exists(filePath(relative));
}
