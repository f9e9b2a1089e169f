#pragma once

#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <csignal>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/types.h>
#include <unistd.h>
#endif

// The system's requests to end a program, as the tests send them. On POSIX the termination
// signals. On Windows what the system sends there: to a windowed program the window messages
// of a logoff, a shutdown, an installer's restart (WM_QUERYENDSESSION, then WM_ENDSESSION) and
// of taskkill's close (WM_CLOSE); to a console program the console's Ctrl+C and Ctrl+Break.
namespace EndRequests {

enum class Route {
    Signal, // POSIX: the signal request
    Console, // Windows: the console's control event request
    SessionEnd, // Windows: WM_QUERYENDSESSION with request as lParam, then WM_ENDSESSION
    Close, // Windows: WM_CLOSE
};

struct Way {
    QString name;
    Route route;
    int request;
    // What TerminationSignals reports for it (the signal ways only).
    int number;
};

// The requests TerminationSignals is told of: the termination signals; on Windows the
// console's events, the number being the event's.
inline QList<Way> signalWays()
{
#ifdef Q_OS_WIN
    return { { QStringLiteral("Ctrl+C"), Route::Console, int(CTRL_C_EVENT), int(CTRL_C_EVENT) },
        { QStringLiteral("Ctrl+Break"), Route::Console, int(CTRL_BREAK_EVENT),
            int(CTRL_BREAK_EVENT) } };
#else
    return { { QStringLiteral("SIGTERM"), Route::Signal, SIGTERM, SIGTERM },
        { QStringLiteral("SIGHUP"), Route::Signal, SIGHUP, SIGHUP },
        { QStringLiteral("SIGINT"), Route::Signal, SIGINT, SIGINT } };
#endif
}

// Every way the system asks the program to end: on Windows the window messages first, then
// the console's events, which reach a program started with a console (as the tests are).
inline QList<Way> ways()
{
#ifdef Q_OS_WIN
    QList<Way> all { { QStringLiteral("logoff"), Route::SessionEnd, int(ENDSESSION_LOGOFF), -1 },
        { QStringLiteral("shutdown"), Route::SessionEnd, 0, -1 },
        { QStringLiteral("installer's restart"), Route::SessionEnd, int(ENDSESSION_CLOSEAPP), -1 },
        { QStringLiteral("taskkill"), Route::Close, 0, -1 } };
    all += signalWays();
    return all;
#else
    return signalWays();
#endif
}

// The request a logout sends.
inline Way logout()
{
    return ways().constFirst();
}

// The way of ways() named name.
inline Way named(const QString &name)
{
    for (const Way &way : ways()) {
        if (way.name == name)
            return way;
    }
    return { name, Route::Signal, -1, -1 };
}

// Empty when this system can send way; otherwise why it cannot.
inline QString unavailable(const Way &way)
{
#ifdef Q_OS_WIN
    // Wine's server turns only Ctrl+C into a console event; Windows sends Ctrl+Break too.
    const bool wine = ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version");
    if (wine && way.route == Route::Console && way.request == int(CTRL_BREAK_EVENT))
        return QStringLiteral("Wine cannot send Ctrl+Break (only Ctrl+C), which Windows does");
#else
    Q_UNUSED(way);
#endif
    return {};
}

#ifdef Q_OS_WIN
namespace Detail {

// The top-level windows of a process, hidden ones too, as the system's broadcasts reach them.
inline QList<HWND> windowsOf(DWORD process)
{
    struct Search {
        DWORD process;
        QList<HWND> found;
    } search { process, {} };
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto *s = reinterpret_cast<Search *>(data);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            if (owner == s->process)
                s->found.append(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// As the system ends a session: every window is asked, and then told whether the session
// ends. A window still busy with its answer after the system's wait (a message waiting for the
// user, say) is told nothing more: the system waits for it. *refused: a window said no.
inline bool endSession(DWORD process, LPARAM how, bool *refused)
{
    const QList<HWND> windows = windowsOf(process);
    bool agreed = true;
    for (HWND window : windows) {
        DWORD_PTR answer = 0;
        if (!::SendMessageTimeoutW(
                window, WM_QUERYENDSESSION, 0, how, SMTO_NORMAL, 5000, &answer)) {
            if (::GetLastError() == ERROR_TIMEOUT)
                return true;
            continue; // gone meanwhile
        }
        agreed = agreed && answer != 0;
    }
    if (refused)
        *refused = !agreed;
    for (HWND window : windowsOf(process)) {
        DWORD_PTR ignored = 0;
        ::SendMessageTimeoutW(
            window, WM_ENDSESSION, agreed ? TRUE : FALSE, how, SMTO_NORMAL, 5000, &ignored);
    }
    return !windows.isEmpty();
}

// As taskkill without /F does: WM_CLOSE posted to each of the process's windows.
inline bool close(DWORD process)
{
    bool sent = false;
    for (HWND window : windowsOf(process))
        sent = ::PostMessageW(window, WM_CLOSE, 0, 0) || sent;
    return sent;
}

inline BOOL WINAPI ignoreConsoleEvent(DWORD)
{
    return TRUE;
}

// Whether this process is on a console of its own (ownConsole()).
inline bool &onOwnConsole()
{
    static bool own = false;
    return own;
}

// Puts this process on a console of its own, once: the one it was started with may be the
// tests' runner's, which the events would stop too, or one that takes no events (Wine's for a
// program started without a terminal). The console is a helper's started without a window, so
// none shows and its host keeps none of this process's folders or output; the helper goes once
// joined. The output stays where it goes (a test's output is a pipe).
inline bool ownConsole()
{
    if (onOwnConsole())
        return true;
    wchar_t system[MAX_PATH + 1] = {};
    if (!::GetSystemDirectoryW(system, MAX_PATH + 1))
        return false;
    QProcess helper;
    helper.setProgram(QString::fromWCharArray(system) + QStringLiteral("\\cmd.exe"));
    helper.setArguments({ QStringLiteral("/c"), QStringLiteral("pause") });
    helper.setWorkingDirectory(QString::fromWCharArray(system));
    helper.setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments *arguments) { arguments->flags |= CREATE_NO_WINDOW; });
    helper.start();
    if (!helper.waitForStarted())
        return false;
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
    const HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
    ::FreeConsole();
    // The helper may still be making its console.
    bool joined = false;
    for (int attempt = 0; attempt < 200 && !joined; ++attempt) {
        joined = ::AttachConsole(DWORD(helper.processId()));
        if (!joined)
            ::Sleep(25);
    }
    ::SetStdHandle(STD_OUTPUT_HANDLE, out);
    ::SetStdHandle(STD_ERROR_HANDLE, error);
    ::SetStdHandle(STD_INPUT_HANDLE, in);
    helper.kill();
    helper.waitForFinished();
    onOwnConsole() = joined;
    return joined;
}

// The event to every process of the console of process: this one joins that console for the
// moment it takes, and lets what it sends there pass.
inline bool consoleEventTo(DWORD process, DWORD event)
{
    ::SetConsoleCtrlHandler(ignoreConsoleEvent, TRUE);
    ::FreeConsole();
    onOwnConsole() = false;
    if (!::AttachConsole(process))
        return false;
    const bool sent = ::GenerateConsoleCtrlEvent(event, 0);
    ::FreeConsole();
    return sent;
}

} // namespace Detail
#endif

// Sends way to this process; the process goes on, the program sees it in its event loop (a
// window's answer to a session's end comes at once). *refused is set when the program said it
// does not end (a session's end only).
inline bool toThisProcess(const Way &way, bool *refused = nullptr)
{
    if (refused)
        *refused = false;
#ifdef Q_OS_WIN
    switch (way.route) {
    case Route::SessionEnd:
        return Detail::endSession(::GetCurrentProcessId(), LPARAM(way.request), refused);
    case Route::Close:
        return Detail::close(::GetCurrentProcessId());
    case Route::Console:
        return Detail::ownConsole() && ::GenerateConsoleCtrlEvent(DWORD(way.request), 0);
    case Route::Signal:
        break;
    }
    return false;
#else
    return ::raise(way.request) == 0;
#endif
}

// Makes child, not yet started, one that toChild can reach: on Windows real windows (Qt's
// Windows platform, whatever the tests' own) and a console of its own.
inline void prepare(QProcess &child)
{
#ifdef Q_OS_WIN
    QProcessEnvironment environment = child.processEnvironment();
    if (environment.isEmpty())
        environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("windows"));
    child.setProcessEnvironment(environment);
    // A console without a window, the child's own even where the test has one.
    child.setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments *arguments) { arguments->flags |= CREATE_NO_WINDOW; });
#else
    Q_UNUSED(child);
#endif
}

inline bool toChild(QProcess &child, const Way &way)
{
#ifdef Q_OS_WIN
    const auto process = DWORD(child.processId());
    switch (way.route) {
    case Route::SessionEnd:
        return Detail::endSession(process, LPARAM(way.request), nullptr);
    case Route::Close:
        return Detail::close(process);
    case Route::Console:
        return Detail::consoleEventTo(process, DWORD(way.request));
    case Route::Signal:
        break;
    }
    return false;
#else
    return ::kill(pid_t(child.processId()), way.request) == 0;
#endif
}

} // namespace EndRequests
