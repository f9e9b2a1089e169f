#pragma once

#include <QString>

#include <compare>
#include <cstdint>
#include <ctime>
#include <optional>

#ifndef Q_OS_WIN
struct stat;
#endif

// What the system tells of one file in one look, links followed: its kind, size, times and
// identity. Filled in one place for each system, from one stat on POSIX and from one open
// handle's GetFileInformationByHandle on Windows; the folder listing, the file times, the file
// identity and the month files' stamps all read this record.
struct FileStatus {
    enum class Kind {
        File,
        Folder,
        Other, // a device, a pipe, a socket
    };
    // Tells files apart whatever path reached them: the device and the inode on POSIX, the
    // volume's serial number and the file's index on Windows.
    struct Identity {
        std::uint64_t device = 0;
        std::uint64_t node = 0;
        friend auto operator<=>(const Identity &, const Identity &) = default;
    };

    // A moment as the file system keeps it: whole seconds since the epoch (rounded down) and
    // the nanoseconds into that second, so that no date a file may carry overflows.
    struct Time {
        std::int64_t seconds = 0;
        std::int32_t nanoseconds = 0; // 0 to 999 999 999
        std::int64_t milliseconds() const { return seconds * 1000 + nanoseconds / 1000000; }
        friend auto operator<=>(const Time &, const Time &) = default;
    };

    Kind kind = Kind::File;
    std::int64_t size = 0; // bytes; 0 for a folder on Windows
    Time modified; // the last write
    Time changed; // the last change of the contents or the status
    std::optional<Time> created; // where the system keeps it (Windows)
    Identity identity;

    bool isFolder() const { return kind == Kind::Folder; }

    friend bool operator==(const FileStatus &, const FileStatus &) = default;

    // The status of the file at path; nothing when there is none or it cannot be looked at (a
    // link to nothing, no access to its folder).
    static std::optional<FileStatus> of(const QString &path);
#ifdef Q_OS_WIN
    // The one filling on Windows, from a file the caller opened (with the sharing it needs):
    // nothing when the system does not say. file is a HANDLE.
    static std::optional<FileStatus> fromHandle(void *file);
#else
    // The one filling on POSIX, from what stat, fstat or fstatat returned (the folder listing
    // asks relative to its open folder).
    static FileStatus fromStat(const struct stat &info);
#endif
};
