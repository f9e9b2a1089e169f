#pragma once

#include <QString>

#include <chrono>

// What the typing child types, one character a step: the first count characters, as the box
// holds them ("\n" for Return) and as the month file stores them (CR LF).
namespace TypedText {

inline QString shown(int count)
{
    const QString line = QStringLiteral("今日は晴れ。walked 3 km\n");
    QString text;
    while (text.size() < count)
        text += line;
    return text.left(count);
}

inline QString stored(int count)
{
    return shown(count).replace(u'\n', QStringLiteral("\r\n"));
}

// A moment both processes read alike: the system's monotonic clock, in ms.
inline qint64 monotonicMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace TypedText
