// The other copy of the lock tests on Windows, where no flock(1) is at hand: takes the
// single-copy lock on the file given, says "held", then holds it until stdin closes or the
// process is killed. With "--exit" it ends at once (a process id that is then gone).

#include "platform/InstanceLock.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    if (args[1] == QStringLiteral("--exit"))
        return 0;
    InstanceLock lock(args[1]);
    if (lock.tryLock() != InstanceLock::Result::Locked)
        return 1;
    std::puts("held");
    std::fflush(stdout);
    char line[16];
    static_cast<void>(std::fgets(line, sizeof line, stdin));
    return 0;
}
