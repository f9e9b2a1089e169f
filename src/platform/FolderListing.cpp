#include "platform/FolderListing.h"

#ifdef Q_OS_WIN

#include "platform/WindowsFiles.h"

#include <QFile>

#include <system_error>

// The names of a listing are in the 8-bit encoding of QFile::encodeName, as its callers give
// the folder's path and read the names back; the system is asked in UTF-16.
namespace {

struct Listing {
    QString folder; // with a trailing separator
    HANDLE find = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW data {};
    bool pending = false; // data holds an entry next() has not returned yet
    std::string name;
};

Listing *asListing(void *dir)
{
    return static_cast<Listing *>(dir);
}

} // namespace

FolderListing::FolderListing(const std::string &nativePath)
{
    // No name is no folder, as opendir has it; with a separator added it would be the root of
    // the current drive.
    if (nativePath.empty()) {
        error_ = ERROR_PATH_NOT_FOUND;
        return;
    }
    auto listing = new Listing;
    listing->folder = QFile::decodeName(QByteArray::fromStdString(nativePath));
    if (!listing->folder.endsWith(u'/') && !listing->folder.endsWith(u'\\'))
        listing->folder += u'\\';
    const QString pattern = listing->folder + u'*';
    listing->find = ::FindFirstFileExW(WindowsFiles::wide(pattern), FindExInfoBasic, &listing->data,
        FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (listing->find == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        // An empty folder has no entries, not even "." (a drive root).
        if (code != ERROR_FILE_NOT_FOUND || !FileStatus::of(listing->folder)) {
            error_ = code == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : int(code);
            delete listing;
            return;
        }
    } else {
        listing->pending = true;
    }
    if (const auto self = FileStatus::of(listing->folder))
        identity_ = self->identity;
    dir_ = listing;
}

FolderListing::~FolderListing()
{
    close();
}

void FolderListing::close()
{
    if (Listing *listing = asListing(dir_)) {
        if (listing->find != INVALID_HANDLE_VALUE)
            ::FindClose(listing->find);
        delete listing;
    }
    dir_ = nullptr;
}

std::optional<FolderListing::Entry> FolderListing::next()
{
    Listing *listing = asListing(dir_);
    if (!listing || listing->find == INVALID_HANDLE_VALUE)
        return std::nullopt;
    for (;;) {
        if (!listing->pending) {
            if (!::FindNextFileW(listing->find, &listing->data)) {
                const DWORD code = ::GetLastError();
                if (code != ERROR_NO_MORE_FILES)
                    error_ = int(code);
                return std::nullopt;
            }
        }
        listing->pending = false;
        const wchar_t *name = listing->data.cFileName;
        if (name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0)))
            continue;
        const DWORD attributes = listing->data.dwFileAttributes;
        // A reparse point (a link or a junction) is looked at through status(), as links are.
        const Kind kind = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) ? Kind::Other
            : (attributes & FILE_ATTRIBUTE_DIRECTORY)                 ? Kind::Folder
                                                                      : Kind::File;
        listing->name = QFile::encodeName(QString::fromWCharArray(name)).toStdString();
        return Entry { listing->name.c_str(), kind };
    }
}

std::optional<FolderListing::Status> FolderListing::status(const char *name) const
{
    const Listing *listing = asListing(dir_);
    if (!listing)
        return std::nullopt;
    return FileStatus::of(listing->folder + QFile::decodeName(name));
}

QString FolderListing::describe(int error)
{
    return QString::fromLocal8Bit(std::system_category().message(error)).trimmed();
}

#else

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
        identity_ = FileStatus::fromStat(self).identity;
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
    return FileStatus::fromStat(info);
}

QString FolderListing::describe(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

#endif
