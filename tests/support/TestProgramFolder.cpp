#include "support/TestProgramFolder.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

TestProgramFolder::TestProgramFolder()
    : folder_(dir_.path())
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
    TestFiles::write(filePath(relative), bytes);
}

QByteArray TestProgramFolder::read(const QString &relative) const
{
    return TestFiles::read(filePath(relative));
}

bool TestProgramFolder::exists(const QString &relative) const
{
    return QFileInfo::exists(filePath(relative));
}
