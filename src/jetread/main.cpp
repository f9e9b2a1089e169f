// larkpage-jetread: reads one Jet database with mdbtools' library and writes what it holds to
// standard output in JetDump's framing. larkpage runs it as a child process under a time and
// memory limit, so that a damaged or hostile file can neither crash nor hang the diary.
#include "JetDump.h"

#include <cstdio>
#include <cstring>
#include <string>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

int main(int argc, char **argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "--month") != 0 && std::strcmp(argv[1], "--all") != 0)) {
        std::fputs("usage: larkpage-jetread --month|--all FILE\n", stderr);
        return 2;
    }
    JetDump::prepareLibrary();
#ifdef _WIN32
    // A crash in the library ends the helper at once, as a crash the diary sees: no error box
    // and no debugger waiting (Wine starts one for an unhandled fault, whatever the error mode,
    // unless a filter of the program handles it: the process then ends with the fault's code).
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    ::SetUnhandledExceptionFilter(
        [](EXCEPTION_POINTERS *) -> LONG { return EXCEPTION_EXECUTE_HANDLER; });
    // The framing is binary: Windows' text mode would turn each 0x0A byte into 0x0D 0x0A.
    if (_setmode(_fileno(stdout), _O_BINARY) == -1)
        return 3;
#endif
    std::string out;
    const int result = JetDump::dump(argv[2],
        std::strcmp(argv[1], "--month") == 0 ? JetDump::Mode::Month : JetDump::Mode::All, out);
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0)
        return 3;
    return result;
}
