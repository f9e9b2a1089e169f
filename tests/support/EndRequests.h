#pragma once

#include <QList>
#include <QProcess>
#include <QString>

#include <csignal>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/types.h>
#include <unistd.h>
#endif

// The system's requests to end a program, as the tests send them: the termination signals on
// POSIX; on Windows the console's requests, which stand in for them there. request is what is
// sent, number the signal the program is told of.
namespace EndRequests {

struct Way {
    QString name;
    int request;
    int number;
};

inline QList<Way> ways()
{
#ifdef Q_OS_WIN
    // The program is told of the console's event itself.
    return { { QStringLiteral("Ctrl+C"), int(CTRL_C_EVENT), int(CTRL_C_EVENT) },
        { QStringLiteral("Ctrl+Break"), int(CTRL_BREAK_EVENT), int(CTRL_BREAK_EVENT) } };
#else
    return { { QStringLiteral("SIGTERM"), SIGTERM, SIGTERM },
        { QStringLiteral("SIGHUP"), SIGHUP, SIGHUP },
        { QStringLiteral("SIGINT"), SIGINT, SIGINT } };
#endif
}

// The request a logout or a shutdown sends.
inline Way logout()
{
#ifdef Q_OS_WIN
    return ways().constLast();
#else
    return ways().constFirst();
#endif
}

// Sends request to this process; the process goes on, the program sees it in its event loop.
inline bool toThisProcess(int request)
{
#ifdef Q_OS_WIN
    // To every process of the console, this one among them. A test started without a console
    // (its output in a pipe) is given one, its output left where it goes.
    if (!::GetConsoleWindow()) {
        const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
        const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
        const HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
        if (::AllocConsole()) {
            ::SetStdHandle(STD_OUTPUT_HANDLE, out);
            ::SetStdHandle(STD_ERROR_HANDLE, error);
            ::SetStdHandle(STD_INPUT_HANDLE, in);
        }
    }
    return ::GenerateConsoleCtrlEvent(DWORD(request), 0);
#else
    return ::raise(request) == 0;
#endif
}

// Makes child, not yet started, one that toChild can reach: on Windows a process group of its
// own, which only Ctrl+Break reaches (Ctrl+C is off in a new group).
inline void prepare(QProcess &child)
{
#ifdef Q_OS_WIN
    child.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments *arguments) {
        arguments->flags |= CREATE_NEW_PROCESS_GROUP;
    });
#else
    Q_UNUSED(child);
#endif
}

inline bool toChild(QProcess &child, int request)
{
#ifdef Q_OS_WIN
    Q_UNUSED(request);
    return ::GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, DWORD(child.processId()));
#else
    return ::kill(pid_t(child.processId()), request) == 0;
#endif
}

} // namespace EndRequests
