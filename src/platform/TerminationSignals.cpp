#include "platform/TerminationSignals.h"

#ifdef Q_OS_WIN

// Windows: the console's requests (Ctrl+C, Ctrl+Break, its window closed, logoff and shutdown
// for a program with a console) take the place of the signals; a windowed program's logoff and
// shutdown reach Qt's session manager instead (WM_QUERYENDSESSION), which SessionEnd handles.
// The handler runs on a thread of the system's: it hands the request to the event loop. The
// number handed on is the console event's (CTRL_C_EVENT and so on).
#include <QMetaObject>

#include <mutex>

#include <windows.h>

namespace {

std::mutex receiverLock;
TerminationSignals *receiver = nullptr;

BOOL WINAPI onConsoleEvent(DWORD event)
{
    {
        const std::lock_guard<std::mutex> lock(receiverLock);
        if (!receiver)
            return FALSE;
        TerminationSignals *target = receiver;
        QMetaObject::invokeMethod(
            target, [target, event] { Q_EMIT target->endRequested(int(event)); },
            Qt::QueuedConnection);
    }
    // The system ends the process once this returns from a close, logoff or shutdown: kept
    // waiting, it gives the closing steps the time the system allows (the program's own end
    // ends this thread).
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
        ::Sleep(INFINITE);
    return TRUE;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    const std::lock_guard<std::mutex> lock(receiverLock);
    if (receiver)
        return; // another object has them
    if (!::SetConsoleCtrlHandler(onConsoleEvent, TRUE))
        return;
    receiver = this;
    active_ = true;
}

TerminationSignals::~TerminationSignals()
{
    if (!active_)
        return;
    ::SetConsoleCtrlHandler(onConsoleEvent, FALSE);
    const std::lock_guard<std::mutex> lock(receiverLock);
    receiver = nullptr;
}

#else

#include <QSocketNotifier>

#include <array>
#include <cerrno>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> Handled { SIGTERM, SIGHUP, SIGINT };

// [0] written by the handler, [1] read by the event loop. -1 while no object is there.
int pipeEnds[2] = { -1, -1 };

extern "C" void onSignal(int number)
{
    const int saved = errno;
    const char byte = static_cast<char>(number);
    // Non-blocking: should the event loop be far behind, a full buffer drops the byte, and the
    // request already waiting is enough.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[0], &byte, 1);
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    if (pipeEnds[0] >= 0)
        return; // another object has them
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds) != 0) {
        pipeEnds[0] = pipeEnds[1] = -1;
        return;
    }
    notifier_ = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    active_ = true;
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readPending);
    struct sigaction action { };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : Handled)
        ::sigaction(number, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier_)
        return;
    for (const int number : Handled)
        ::signal(number, SIG_DFL);
    delete notifier_;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void TerminationSignals::readPending()
{
    char bytes[16];
    const ssize_t got = ::read(pipeEnds[1], bytes, sizeof bytes);
    for (ssize_t i = 0; i < got; ++i)
        Q_EMIT endRequested(static_cast<unsigned char>(bytes[i]));
}

#endif
