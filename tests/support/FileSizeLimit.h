#pragma once

#include <QtGlobal>

#include <csignal>
#ifdef Q_OS_WIN
#include <QDir>
#include <QString>

#include <algorithm>
#include <string>
#include <vector>

#include <windows.h>
#else
#include <sys/resource.h>
#endif

#ifdef Q_OS_WIN
// Windows has no limit on the size of the files a process writes; the same short writes come
// from a full disk there. scripts/test-windows.sh puts the user's folders (the home and the
// temporary folder, where the tests keep their files) on a small disk of their own and names
// its folder in LARKPAGE_TEST_SMALL_DISK. While this lives, that disk is filled until at most
// `bytes` are free, in whole clusters, so that the program's own writes fail with
// ERROR_DISK_FULL. Without such a disk (or on one larger than a test disk can be) active() is
// false. Nothing else should write to that disk meanwhile: the tests using this run alone
// there (tests/CMakeLists.txt).
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes)
    {
        const QString folder = qEnvironmentVariable("LARKPAGE_TEST_SMALL_DISK");
        if (folder.isEmpty())
            return;
        const std::wstring native = QDir::toNativeSeparators(folder).toStdWString();
        ULARGE_INTEGER available {};
        ULARGE_INTEGER total {};
        if (!GetDiskFreeSpaceExW(native.c_str(), &available, &total, nullptr)
            || total.QuadPart > MaxDisk)
            return;
        DWORD sectorsPerCluster = 0;
        DWORD bytesPerSector = 0;
        DWORD freeClusters = 0;
        DWORD clusters = 0;
        qint64 cluster = 4096;
        if (GetDiskFreeSpaceW((native + L"\\").c_str(), &sectorsPerCluster, &bytesPerSector,
                &freeClusters, &clusters)
            && sectorsPerCluster * bytesPerSector > 0)
            cluster = qint64(sectorsPerCluster) * bytesPerSector;
        // Gone with its handle, even when the test dies meanwhile.
        filler_ = CreateFileW((native + L"\\larkpage-test-filler").c_str(), GENERIC_WRITE, 0,
            nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (filler_ == INVALID_HANDLE_VALUE)
            return;
        const std::vector<char> block(1 << 20, 'x');
        DWORD error = ERROR_SUCCESS;
        for (DWORD size : { DWORD(block.size()), DWORD(cluster), DWORD(1) }) {
            DWORD written = 0;
            while (WriteFile(filler_, block.data(), size, &written, nullptr) && written == size) { }
            error = GetLastError();
        }
        LARGE_INTEGER end {};
        if ((error != ERROR_DISK_FULL && error != ERROR_HANDLE_DISK_FULL)
            || !GetFileSizeEx(filler_, &end))
            return;
        LARGE_INTEGER room {};
        room.QuadPart = std::max<qint64>(0, end.QuadPart - bytes / cluster * cluster);
        active_ = SetFilePointerEx(filler_, room, nullptr, FILE_BEGIN) && SetEndOfFile(filler_)
            && FlushFileBuffers(filler_);
    }
    ~FileSizeLimit()
    {
        if (filler_ != INVALID_HANDLE_VALUE)
            CloseHandle(filler_);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool active() const { return active_; }

private:
    // A disk this small is one made for the tests; a larger one is never filled.
    static constexpr quint64 MaxDisk = 1ull << 30;
    HANDLE filler_ = INVALID_HANDLE_VALUE;
    bool active_ = false;
};
#else
// Lowers the largest file this process may write while it lives, so that a write comes out
// short even for root (for whom a read-only folder is no obstacle). Nothing else should write
// to a file meanwhile: the test's own output included.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool active() const { return active_; }

private:
    rlimit saved_ {};
    void (*previousHandler_)(int) = nullptr;
    bool active_ = false;
};
#endif
