#include "platform/FileTimes.h"

#include <QFile>

#ifdef Q_OS_WIN
// Windows: _wstat64 and localtime_s take the place of stat and localtime_r here.
#error "FileTimes has no Windows implementation yet"
#endif

#include <sys/stat.h>

namespace FileTimes {

std::optional<std::time_t> lastWrite(const QString &path)
{
    struct stat info { };
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty() || ::stat(name.constData(), &info) != 0 || S_ISDIR(info.st_mode))
        return std::nullopt;
    return info.st_mtime;
}

std::optional<std::tm> local(std::time_t moment)
{
    std::tm parts {};
    if (!localtime_r(&moment, &parts))
        return std::nullopt;
    return parts;
}

} // namespace FileTimes
