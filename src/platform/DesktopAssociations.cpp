#include "platform/DesktopAssociations.h"

#include "util/LineBreaks.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#ifdef Q_OS_WIN
#include <QDir>
#include <QMimeDatabase>

#include <iterator>

#include <windows.h>

#include <shlwapi.h>
#endif

namespace {

#ifndef Q_OS_WIN

// The first line of what a program writes, or "" when it cannot be run or fails.
QString runForLine(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        return QString();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    return output.section(u'\n', 0, 0).trimmed();
}

// A desktop file by its id; "vendor-app.desktop" may also lie at "vendor/app.desktop".
QString locateDesktopFile(const QString &id)
{
    QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
    for (qsizetype dash = id.indexOf(u'-'); path.isEmpty() && dash >= 0;
         dash = id.indexOf(u'-', dash + 1)) {
        QString nested = id;
        nested[dash] = u'/';
        path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, nested);
    }
    return path;
}

// The program of a desktop file's Exec line: its first word, quoted or not.
QString execProgram(const QString &desktopFile)
{
    QFile file(desktopFile);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    bool inEntry = false;
    QString exec;
    const QStringList lines = LineBreaks::split(QString::fromUtf8(file.readAll()));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[')) {
            inEntry = line == u"[Desktop Entry]";
            continue;
        }
        if (inEntry && line.startsWith(u"Exec")) {
            const qsizetype eq = line.indexOf(u'=');
            if (eq >= 0 && line.first(eq).trimmed() == u"Exec") {
                exec = line.sliced(eq + 1).trimmed();
                break;
            }
        }
    }

    QString program;
    if (exec.startsWith(u'"')) {
        for (qsizetype i = 1; i < exec.size() && exec[i] != u'"'; ++i) {
            if (exec[i] == u'\\' && i + 1 < exec.size())
                ++i;
            program += exec[i];
        }
    } else {
        program = exec.section(u' ', 0, 0);
    }
    if (program.isEmpty())
        return QString();
    if (!QFileInfo(program).isAbsolute())
        program = QStandardPaths::findExecutable(program);
    return program;
}

#endif

} // namespace

namespace DesktopAssociations {

QString defaultProgram(const QString &mimeType)
{
#ifdef Q_OS_WIN
    // Windows associates programs with extensions: the type's usual one is asked about.
    const QString suffix = QMimeDatabase().mimeTypeForName(mimeType).preferredSuffix();
    if (mimeType.isEmpty() || suffix.isEmpty())
        return QString();
    const QString extension = u'.' + suffix;
    wchar_t program[MAX_PATH * 4] = {};
    DWORD size = DWORD(std::size(program));
    if (::AssocQueryStringW(ASSOCF_NONE, ASSOCSTR_EXECUTABLE,
            reinterpret_cast<const wchar_t *>(extension.utf16()), nullptr, program, &size)
        != S_OK)
        return QString();
    const QString path = QString::fromWCharArray(program);
    return QFileInfo(path).isAbsolute() && QFileInfo(path).isFile() ? QDir::toNativeSeparators(path)
                                                                    : QString();
#else
    if (mimeType.isEmpty())
        return QString();
    // The desktop's association, asked with an argument list: no shell sees the type.
    const QString desktopId = runForLine(QStringLiteral("xdg-mime"),
        { QStringLiteral("query"), QStringLiteral("default"), mimeType });
    if (desktopId.isEmpty() || !desktopId.endsWith(u".desktop"))
        return QString();
    const QString desktopFile = locateDesktopFile(desktopId);
    return desktopFile.isEmpty() ? QString() : execProgram(desktopFile);
#endif
}

} // namespace DesktopAssociations
