#include "platform/TerminationSignals.h"

#ifdef Q_OS_WIN

#include <QMetaObject>
#include <QPointer>

#include <atomic>
#include <csignal>

#include <windows.h>

namespace {

std::atomic<TerminationSignals *> holder { nullptr };

// Runs on a thread of its own that the system starts for the request. The number handed on is
// the C runtime's signal of the same meaning.
BOOL WINAPI onConsoleRequest(DWORD request)
{
    int number = SIGTERM;
    switch (request) {
    case CTRL_C_EVENT:
        number = SIGINT;
        break;
    case CTRL_BREAK_EVENT:
        number = SIGBREAK;
        break;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        break;
    default:
        return FALSE;
    }
    TerminationSignals *const target = holder.load();
    if (!target)
        return FALSE;
    QMetaObject::invokeMethod(
        target, [target, number] { Q_EMIT target->endRequested(number); }, Qt::QueuedConnection);
    // The last three end the process once this returns: time for the closing steps, which end
    // the process themselves.
    if (request == CTRL_CLOSE_EVENT || request == CTRL_LOGOFF_EVENT
        || request == CTRL_SHUTDOWN_EVENT)
        ::Sleep(4500);
    return TRUE;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    TerminationSignals *none = nullptr;
    if (!holder.compare_exchange_strong(none, this))
        return; // another object has them
    if (!::SetConsoleCtrlHandler(onConsoleRequest, TRUE)) {
        holder.store(nullptr);
        return;
    }
    active_ = true;
}

TerminationSignals::~TerminationSignals()
{
    if (!active_)
        return;
    ::SetConsoleCtrlHandler(onConsoleRequest, FALSE);
    holder.store(nullptr);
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
