// A second start of the program on the folder given as the argument, as the launcher makes it:
// the real start-up. Ends with 0 when it left the diary to the copy running there, and with 3
// when it started a window of its own, which a second start must never do.
#include "program/Program.h"

#include <QCoreApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    ProgramHooks hooks;
    hooks.programFolder = QString::fromLocal8Bit(argv[1]);
    bool started = false;
    hooks.started = [&started](AppServices &, QWidget *) {
        started = true;
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    };
    const int result = runProgram(argc, argv, hooks);
    return started ? 3 : result;
}
