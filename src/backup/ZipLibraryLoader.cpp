// libzip loaded when the first backup, restore or version listing needs it, not at every start:
// the library and the cryptography library it brings cost the start-up several milliseconds of
// loading and relocation before the first window is painted. Each libzip function the program
// calls is defined here with libzip's own declaration, and forwards to the library's function,
// looked up once. Where libzip cannot be loaded, the call throws the ZipError every caller of
// ZipArchive already handles. (The Windows build links libzip as before.)
#include "backup/ZipArchive.h"
#include "backup/ZipVersion.h"

#include <QLibrary>
#include <QMutex>

namespace {

// The library's function of that name.
QFunctionPointer resolve(const char *name)
{
    // Backups run on worker threads: one look-up at a time.
    static QMutex guard;
    static QLibrary libzip(QStringLiteral(LARKPAGE_LIBZIP_SONAME));
    const QMutexLocker locked(&guard);
    if (!libzip.isLoaded() && !libzip.load()) {
        throw ZipError(ZIP_ER_INTERNAL,
            QStringLiteral("cannot load the zip library: %1").arg(libzip.errorString()));
    }
    const QFunctionPointer found = libzip.resolve(name);
    if (!found) {
        throw ZipError(ZIP_ER_INTERNAL,
            QStringLiteral("the zip library has no %1").arg(QString::fromLatin1(name)));
    }
    return found;
}

} // namespace

// One forwarding definition: the function's result, name, parameters and the call's arguments.
// A parameter list that differs from zip.h's does not compile.
#define LARKPAGE_FORWARD(result, name, parameters, arguments)                                      \
    extern "C" result name parameters                                                              \
    {                                                                                              \
        static const auto real = reinterpret_cast<decltype(&::name)>(resolve(#name));              \
        return real arguments;                                                                     \
    }

LARKPAGE_FORWARD(int, zip_close, (zip_t * a), (a))
LARKPAGE_FORWARD(void, zip_discard, (zip_t * a), (a))
LARKPAGE_FORWARD(int, zip_error_code_system, (const zip_error_t *a), (a))
LARKPAGE_FORWARD(int, zip_error_code_zip, (const zip_error_t *a), (a))
LARKPAGE_FORWARD(void, zip_error_fini, (zip_error_t * a), (a))
LARKPAGE_FORWARD(void, zip_error_init, (zip_error_t * a), (a))
LARKPAGE_FORWARD(void, zip_error_init_with_code, (zip_error_t * a, int b), (a, b))
LARKPAGE_FORWARD(void, zip_error_set, (zip_error_t * a, int b, int c), (a, b, c))
LARKPAGE_FORWARD(const char *, zip_error_strerror, (zip_error_t * a), (a))
LARKPAGE_FORWARD(int, zip_fclose, (zip_file_t * a), (a))
LARKPAGE_FORWARD(zip_int64_t, zip_file_add,
    (zip_t * a, const char *b, zip_source_t *c, zip_flags_t d), (a, b, c, d))
LARKPAGE_FORWARD(zip_error_t *, zip_file_get_error, (zip_file_t * a), (a))
LARKPAGE_FORWARD(int, zip_file_set_encryption,
    (zip_t * a, zip_uint64_t b, zip_uint16_t c, const char *d), (a, b, c, d))
LARKPAGE_FORWARD(
    int, zip_file_set_mtime, (zip_t * a, zip_uint64_t b, time_t c, zip_flags_t d), (a, b, c, d))
LARKPAGE_FORWARD(
    zip_file_t *, zip_fopen_index, (zip_t * a, zip_uint64_t b, zip_flags_t c), (a, b, c))
LARKPAGE_FORWARD(zip_int64_t, zip_fread, (zip_file_t * a, void *b, zip_uint64_t c), (a, b, c))
LARKPAGE_FORWARD(zip_error_t *, zip_get_error, (zip_t * a), (a))
LARKPAGE_FORWARD(const char *, zip_get_name, (zip_t * a, zip_uint64_t b, zip_flags_t c), (a, b, c))
LARKPAGE_FORWARD(zip_int64_t, zip_get_num_entries, (zip_t * a, zip_flags_t b), (a, b))
LARKPAGE_FORWARD(zip_t *, zip_open, (const char *a, int b, int *c), (a, b, c))
LARKPAGE_FORWARD(
    zip_t *, zip_open_from_source, (zip_source_t * a, int b, zip_error_t *c), (a, b, c))
LARKPAGE_FORWARD(int, zip_register_progress_callback_with_state,
    (zip_t * a, double b, zip_progress_callback c, void (*d)(void *), void *e), (a, b, c, d, e))
LARKPAGE_FORWARD(int, zip_set_default_password, (zip_t * a, const char *b), (a, b))
LARKPAGE_FORWARD(int, zip_set_file_compression,
    (zip_t * a, zip_uint64_t b, zip_int32_t c, zip_uint32_t d), (a, b, c, d))
LARKPAGE_FORWARD(zip_source_t *, zip_source_buffer,
    (zip_t * a, const void *b, zip_uint64_t c, int d), (a, b, c, d))
LARKPAGE_FORWARD(zip_source_t *, zip_source_buffer_create,
    (const void *a, zip_uint64_t b, int c, zip_error_t *d), (a, b, c, d))
LARKPAGE_FORWARD(void, zip_source_free, (zip_source_t * a), (a))
LARKPAGE_FORWARD(void, zip_source_keep, (zip_source_t * a), (a))
#if LARKPAGE_LIBZIP_1_10
LARKPAGE_FORWARD(zip_source_t *, zip_source_zip_file,
    (zip_t * a, zip_t *b, zip_uint64_t c, zip_flags_t d, zip_uint64_t e, zip_int64_t f,
        const char *g),
    (a, b, c, d, e, f, g))
#else
LARKPAGE_FORWARD(zip_source_t *, zip_source_zip,
    (zip_t * a, zip_t *b, zip_uint64_t c, zip_flags_t d, zip_uint64_t e, zip_int64_t f),
    (a, b, c, d, e, f))
#endif
LARKPAGE_FORWARD(
    int, zip_stat_index, (zip_t * a, zip_uint64_t b, zip_flags_t c, zip_stat_t *d), (a, b, c, d))
