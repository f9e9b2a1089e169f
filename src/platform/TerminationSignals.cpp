#include "platform/TerminationSignals.h"

#ifdef Q_OS_WIN
// Windows: SetConsoleCtrlHandler (Ctrl+C, the console closed, logoff and shutdown for a console)
// and WM_QUERYENDSESSION / WM_ENDSESSION on a hidden window take the place of the signals here.
#error "TerminationSignals has no Windows implementation yet"
#endif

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
