#pragma once

#include <zip.h>

// libzip 1.10 renamed the call that reads an entry's stored data (Debian 13's is 1.11). Only the
// versions before it (Debian 12's 1.7.3, the Windows build's) take an entry's encrypted data as
// it is into another archive: 1.11 fails such an entry at the close with an internal error.
#if LIBZIP_VERSION_MAJOR > 1 || (LIBZIP_VERSION_MAJOR == 1 && LIBZIP_VERSION_MINOR >= 10)
#define LARKPAGE_LIBZIP_1_10 1
#else
#define LARKPAGE_LIBZIP_1_10 0
#endif
