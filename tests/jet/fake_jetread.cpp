// A stand-in for the Jet helper (larkpage-jetread) that ends the ways a real one can go wrong,
// so that the reader's handling of each is seen on every system. The way is named by
// LARKPAGE_FAKE_JETREAD_END: hangs, crashes, nonsense, failing-status, floods or allocates.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <csignal>
#endif

namespace {

bool write(const char *bytes, std::size_t size)
{
    return std::fwrite(bytes, 1, size, stdout) == size && std::fflush(stdout) == 0;
}

} // namespace

int main()
{
#ifdef _WIN32
    // As the real helper: a crash ends it at once, and the framing is binary.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    ::SetUnhandledExceptionFilter(
        [](EXCEPTION_POINTERS *) -> LONG { return EXCEPTION_EXECUTE_HANDLER; });
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const char *end = std::getenv("LARKPAGE_FAKE_JETREAD_END");
    const char *how = end ? end : "";
    if (std::strcmp(how, "hangs") == 0) {
        std::this_thread::sleep_for(std::chrono::seconds(30));
        return 0;
    }
    if (std::strcmp(how, "crashes") == 0) {
        // The system's own crash: an access violation on Windows, a signal elsewhere.
#ifdef _WIN32
        ::RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
#else
        std::raise(SIGSEGV);
#endif
        return 0;
    }
    if (std::strcmp(how, "nonsense") == 0) // the magic and version, then a record cut short
        return write("LKJR\001V", 6) ? 0 : 3;
    if (std::strcmp(how, "failing-status") == 0) {
        // A whole stream of no tables, with a failing status.
        static const char stream[] = "LKJR\001Z\0\0\0\0\0\0\0\0";
        write(stream, sizeof stream - 1);
        return 1;
    }
    if (std::strcmp(how, "floods") == 0) {
        static const char zeros[65536] = {};
        while (write(zeros, sizeof zeros)) { }
        return 0;
    }
    if (std::strcmp(how, "allocates") == 0) {
        // Memory taken and used without end, as a damaged catalog makes the library do; like
        // the library it uses what it was given unchecked, so a refused allocation ends it too.
        // It stops at 4 GB of its own accord and waits, so that a missing cap shows as a hang
        // rather than as a machine out of memory.
        constexpr std::size_t Chunk = 64 * 1024 * 1024;
        for (int i = 0; i < 64; ++i) {
            auto *block = static_cast<volatile char *>(std::malloc(Chunk));
            for (std::size_t at = 0; at < Chunk; at += 4096)
                block[at] = 1;
        }
        std::this_thread::sleep_for(std::chrono::seconds(30));
        return 0;
    }
    std::fputs("LARKPAGE_FAKE_JETREAD_END names no way to end\n", stderr);
    return 2;
}
