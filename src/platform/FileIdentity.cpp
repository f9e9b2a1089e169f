#include "platform/FileIdentity.h"

#include "platform/NativePath.h"

#include <QFile>

#include <sys/stat.h>

namespace FileIdentity {

bool same(const QString &a, const QString &b)
{
    std::error_code code;
    return std::filesystem::equivalent(nativePath(a), nativePath(b), code) && !code;
}

std::optional<State> stateOf(const QString &path)
{
    // Windows: _wstat64 gives no change time finer than a second; a marked place for it.
    struct stat info { };
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty() || ::stat(name.constData(), &info) != 0)
        return std::nullopt;
    const auto ns = [](const timespec &t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return State { quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
        ns(info.st_mtim), ns(info.st_ctim) };
}

} // namespace FileIdentity
