#include "platform/gui/DesktopSystemActions.h"

#include "platform/CurrentFolder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <string>
#include <thread>

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>
#endif

namespace {

#ifdef Q_OS_WIN
// What ShellExecuteW's answer (32 or less: a failure) means, for the user, with the number
// itself for whoever looks further.
QString shellExecuteFailure(qintptr code)
{
    QString reason;
    switch (code) {
    case SE_ERR_NOASSOC:
    case SE_ERR_ASSOCINCOMPLETE:
        reason = QStringLiteral("この種類のファイルを開くプログラムが登録されていません。");
        break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        // The file itself is there (checked before): the program registered for it is not.
        reason = QStringLiteral(
            "この種類のファイルを開くように登録されたプログラムが見つかりません。");
        break;
    case SE_ERR_ACCESSDENIED:
        reason = QStringLiteral("このファイルを開くプログラムを起動できませんでした。");
        break;
    default:
        reason = QStringLiteral("Windows がこのファイルを開けませんでした。");
        break;
    }
    return reason + QStringLiteral("\nShellExecute: %1").arg(code);
}
#endif

} // namespace

void DesktopSystemActions::open(const QString &path, const QString &workingFolder)
{
    // An empty path names nothing (a page saved under a bare name has no folder to show); it is
    // not the current directory.
    if (path.isEmpty())
        return;
    // Whatever the desktop starts inherits our current directory, so the working folder is made
    // current for the call and the previous one restored afterwards. On Windows the toolkit
    // asks ShellExecuteW to "open" the file, which starts its program in that folder.
    const QUrl url = QUrl::fromLocalFile(QDir::current().absoluteFilePath(path));
    const QString previous = QDir::currentPath();
    const bool moved = !workingFolder.isEmpty() && !CurrentFolder::enter(workingFolder);
    QDesktopServices::openUrl(url);
    // Should the previous folder have gone meanwhile, the working folder simply stays current.
    if (moved)
        (void)CurrentFolder::enter(previous);
}

void DesktopSystemActions::openReporting(
    const QString &path, const QString &workingFolder, const OpenFailed &failed)
{
    const QString file = QDir::current().absoluteFilePath(path);
    if (path.isEmpty() || !QFileInfo::exists(file)) {
        failed(QStringLiteral("ファイルがありません。"));
        return;
    }
#if defined(Q_OS_WIN)
    // Windows: the program the file's type is registered with, as Explorer opens it
    // (ShellExecuteW "open"), started in the working folder; its answer says whether there was
    // one. The shell may wait on windows of its own meanwhile, so it is asked on a thread of its
    // own, with COM set up as it wants it.
    const std::wstring target = QDir::toNativeSeparators(file).toStdWString();
    const std::wstring folder = QDir::toNativeSeparators(workingFolder).toStdWString();
    qintptr answer = 0;
    std::thread([&] {
        const HRESULT com
            = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        answer = qintptr(ShellExecuteW(nullptr, L"open", target.c_str(), nullptr,
            folder.empty() ? nullptr : folder.c_str(), SW_SHOWNORMAL));
        if (SUCCEEDED(com))
            CoUninitialize();
    }).join();
    if (answer <= 32)
        failed(shellExecuteFailure(answer));
#elif defined(Q_OS_MACOS)
    // macOS: QDesktopServices asks the system itself, which answers at once.
    const QString previous = QDir::currentPath();
    const bool moved = !workingFolder.isEmpty() && !CurrentFolder::enter(workingFolder);
    const bool opened = QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    if (moved)
        (void)CurrentFolder::enter(previous);
    if (!opened)
        failed(QStringLiteral("このファイルを開くプログラムがありません。"));
#else
    auto *opener = new QProcess;
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({ file });
    if (!workingFolder.isEmpty())
        opener->setWorkingDirectory(workingFolder);
    opener->setStandardOutputFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::finished, opener,
        [opener, failed](int exitCode, QProcess::ExitStatus status) {
            const QString errors = QString::fromLocal8Bit(opener->readAllStandardError());
            opener->deleteLater();
            if (status != QProcess::NormalExit)
                failed(openerFailure(-1, errors));
            else if (exitCode != 0)
                failed(openerFailure(exitCode, errors));
        });
    QObject::connect(
        opener, &QProcess::errorOccurred, opener, [opener, failed](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            opener->deleteLater();
            failed(QStringLiteral(
                "ファイルを開くための xdg-open がありません（xdg-utils が入っていません）。"));
        });
    opener->start();
#endif
}

QString DesktopSystemActions::openerFailure(int exitCode, const QString &errors)
{
    QString reason;
    switch (exitCode) {
    case 2:
        reason = QStringLiteral("ファイルがありません。");
        break;
    case 3:
        reason = QStringLiteral("ファイルを開くための道具がデスクトップにありません。");
        break;
    case 4:
        reason = QStringLiteral(
            "この種類のファイルを開くプログラムがデスクトップに登録されていません。");
        break;
    default:
        reason = QStringLiteral("デスクトップがこのファイルを開けませんでした。");
        break;
    }
    // The opener's own words, for whoever looks further.
    const QStringList lines = errors.trimmed().split(u'\n', Qt::SkipEmptyParts);
    if (!lines.isEmpty())
        reason += u'\n' + lines.constLast().trimmed();
    return reason;
}

bool DesktopSystemActions::startProgram(const QString &path)
{
    return QProcess::startDetached(path, {});
}

void DesktopSystemActions::endProgram()
{
    // No window's closing steps run: the page writers end the program right after their output.
    std::fflush(nullptr);
    std::_Exit(0);
}
