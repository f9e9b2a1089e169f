// The program as it starts for a user, timed to the first paint of its main window
// (bench/bench_startup runs it against a minimal Qt window).
#include "StartupProbe.h"
#include "program/Program.h"

int main(int argc, char *argv[])
{
    ProgramHooks hooks;
    hooks.started = [](AppServices &, QWidget *window) { StartupProbe::watch(window); };
    return runProgram(argc, argv, hooks);
}
