#pragma once

#include <QFile>
#include <QString>

#include <filesystem>

// A path as the system's file calls take it: the local 8-bit encoding where names are bytes,
// wide characters on Windows.
inline std::filesystem::path nativePath(const QString &path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}
