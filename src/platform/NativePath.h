#pragma once

#include <QDir>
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

// True when a and b name the same path as the system reads names: on Windows whichever
// separators they use and whatever the letter case; elsewhere when they are equal.
inline bool sameNativePath(const QString &a, const QString &b)
{
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(a).compare(QDir::toNativeSeparators(b), Qt::CaseInsensitive)
        == 0;
#else
    return a == b;
#endif
}
