#include "support/TestProgramFolder.h"

#include "platform/CurrentFolder.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

TestProgramFolder::TestProgramFolder()
    : previousCurrent_(QDir::currentPath())
    , folder_(dir_.path())
{
    if (!dir_.isValid())
        QTest::qFail("cannot make a temporary program folder", __FILE__, __LINE__);
}

TestProgramFolder::~TestProgramFolder()
{
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    const QString current = QDir::cleanPath(QDir::currentPath());
    const QString mine = QDir::cleanPath(QDir(dir_.path()).absolutePath());
    if (current.compare(mine, cs) == 0 || current.startsWith(mine + QLatin1Char('/'), cs))
        (void)CurrentFolder::enter(previousCurrent_);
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
