#include "platform/DiskOps.h"

#include "platform/NativePath.h"

#include "util/LarkError.h"

#include <QFileInfo>

#include <cerrno>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include "platform/WindowsFiles.h"

#include <chrono>
#include <thread>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_WIN
// As long as SQLite waits for a lock (SqliteDatabase::LockWaitMs).
constexpr int ReplaceWaitMs = 3000;
#endif

[[noreturn]] void fail(const std::error_code &code, const QString &path)
{
    throw LarkError(code.value(),
        QString::fromLocal8Bit(code.message()) + QStringLiteral(": ") + path, failureKindOf(code));
}

[[noreturn]] void failErrno(const QString &path)
{
    fail(std::error_code(errno, std::generic_category()), path);
}

// fsync through a descriptor opened for reading, which POSIX allows for files and folders alike;
// FlushFileBuffers on Windows, which needs the file open for writing.
void syncPath(const QString &path, bool folder)
{
#ifdef Q_OS_WIN
    if (folder)
        return; // NTFS has no folder flush; its metadata journal keeps the rename
    const HANDLE file = ::CreateFileW(WindowsFiles::wide(path), GENERIC_WRITE,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        fail(WindowsFiles::lastError(), path);
    const bool flushed = ::FlushFileBuffers(file);
    const std::error_code code = WindowsFiles::lastError();
    ::CloseHandle(file);
    if (!flushed)
        fail(code, path);
#else
    const int fd = ::open(
        QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    if (fd < 0)
        failErrno(path);
    const int result = ::fsync(fd);
    const int saved = errno;
    ::close(fd);
    if (result != 0) {
        errno = saved;
        failErrno(path);
    }
#endif
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

} // namespace

namespace DiskOps {

void makeFolder(const QString &path)
{
    std::error_code code;
    if (!std::filesystem::create_directory(nativePath(path), code) && !code)
        code = std::make_error_code(std::errc::file_exists);
    if (code)
        fail(code, path);
    syncFolder(folderOf(path));
}

void removeFile(const QString &path)
{
    std::error_code code;
    std::filesystem::remove(nativePath(path), code);
    if (code)
        fail(code, path);
}

void removeFileQuietly(const QString &path)
{
    std::error_code code;
    std::filesystem::remove(nativePath(path), code);
}

void syncFile(const QString &path)
{
    syncPath(path, false);
}

void syncFolder(const QString &path)
{
    syncPath(path, true);
}

void replaceFile(const QString &from, const QString &to)
{
#ifdef Q_OS_WIN
    // Written through: the move is on the disk when the call returns. A file another handle holds
    // open without delete sharing cannot be replaced meanwhile: SQLite opens every database so,
    // and the search and the marks of the days read months on threads of their own. Such a
    // reader lets go within moments, so the move is tried again for as long as a reader waits
    // for a writer; a read-only file is refused at once.
    const auto deadline
        = std::chrono::steady_clock::now() + std::chrono::milliseconds(ReplaceWaitMs);
    while (!::MoveFileExW(WindowsFiles::wide(from), WindowsFiles::wide(to),
        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = ::GetLastError();
        const DWORD attributes = ::GetFileAttributesW(WindowsFiles::wide(to));
        const bool held = (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION)
            && attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_READONLY)
            && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
        if (!held || std::chrono::steady_clock::now() >= deadline) {
            ::SetLastError(error);
            fail(WindowsFiles::lastError(), from);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
#else
    std::error_code code;
    std::filesystem::rename(nativePath(from), nativePath(to), code);
    if (code)
        fail(code, from);
    // Only the new name must survive: should the old one come back after a crash, it names a
    // copy of a file that is itself intact.
    syncFolder(folderOf(to));
#endif
}

void keepAs(const QString &from, const QString &to)
{
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        fail(std::make_error_code(std::errc::file_exists), to);
    std::error_code code;
    std::filesystem::create_hard_link(nativePath(from), nativePath(to), code);
    if (!code) {
        syncFolder(folderOf(to));
        return;
    }
    // No hard links here (FAT, some network shares): a copy, complete before it has the name.
    const QString partial = to + QStringLiteral(".part");
    removeFileQuietly(partial);
    std::filesystem::copy_file(nativePath(from), nativePath(partial), code);
    if (code) {
        removeFileQuietly(partial);
        fail(code, to);
    }
    try {
        syncFile(partial);
        replaceFile(partial, to);
    } catch (...) {
        removeFileQuietly(partial);
        throw;
    }
}

} // namespace DiskOps
