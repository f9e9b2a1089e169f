#include "platform/FolderListing.h"

#ifdef Q_OS_WIN
// Windows: FindFirstFileExW / FindNextFileW with the names in UTF-16 take the place of
// readdir and fstatat here.
#error "FolderListing has no Windows implementation yet"
#endif

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

DIR *asDir(void *dir)
{
    return static_cast<DIR *>(dir);
}

} // namespace

FolderListing::FolderListing(const std::string &nativePath)
{
    const int fd = ::open(nativePath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error_ = errno;
        return;
    }
    struct stat self { };
    if (::fstat(fd, &self) == 0)
        identity_ = Identity { std::uint64_t(self.st_dev), std::uint64_t(self.st_ino) };
    dir_ = ::fdopendir(fd);
    if (!dir_) {
        error_ = errno;
        ::close(fd);
    }
}

FolderListing::~FolderListing()
{
    close();
}

void FolderListing::close()
{
    if (dir_)
        ::closedir(asDir(dir_));
    dir_ = nullptr;
}

std::optional<FolderListing::Entry> FolderListing::next()
{
    if (!dir_)
        return std::nullopt;
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(asDir(dir_));
        if (!entry) {
            error_ = errno;
            return std::nullopt;
        }
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        const Kind kind = entry->d_type == DT_DIR ? Kind::Folder
            : entry->d_type == DT_REG             ? Kind::File
                                                  : Kind::Other;
        return Entry { name, kind };
    }
}

std::optional<FolderListing::Status> FolderListing::status(const char *name) const
{
    struct stat info { };
    if (!dir_ || ::fstatat(::dirfd(asDir(dir_)), name, &info, 0) != 0)
        return std::nullopt;
    const auto nanoseconds = [](const timespec &time) {
        return std::int64_t(time.tv_sec) * 1000000000 + time.tv_nsec;
    };
    return Status { S_ISDIR(info.st_mode), info.st_mtime, std::int64_t(info.st_size),
        nanoseconds(info.st_mtim), nanoseconds(info.st_ctim), std::uint64_t(info.st_ino) };
}

QString FolderListing::describe(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
