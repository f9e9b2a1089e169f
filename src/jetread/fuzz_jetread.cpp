// libFuzzer target for the Jet reading of larkpage-jetread: each input is taken as a Jet file
// and read whole, as a month file and as a database of any tables. Built by
// scripts/fuzz-jetread.sh with clang, AddressSanitizer and UndefinedBehaviorSanitizer.
#include "JetDump.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    JetDump::prepareLibrary();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The library opens files by name: the input as a file in memory, reached by its descriptor.
    const int fd = memfd_create("jet", 0);
    if (fd < 0)
        return 0;
    if (write(fd, data, size) == static_cast<ssize_t>(size)) {
        char path[64];
        std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
        for (const JetDump::Mode mode : { JetDump::Mode::Month, JetDump::Mode::All }) {
            std::string out;
            JetDump::dump(path, mode, out);
        }
    }
    close(fd);
    return 0;
}
