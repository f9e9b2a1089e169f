#pragma once

#include <QByteArrayView>
#include <QStringList>
#include <QStringView>

// The one rule for where a line ends in every text the program reads (settings, templates,
// entries): at CR LF, at a lone CR or at a lone LF.
namespace LineBreaks {

// One line of a text: its characters are [start, end); the next line starts at next, past the
// line's break (next == end for a last line without one).
struct Line {
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype next = 0;

    bool hasBreak() const { return next > end; }
};

inline bool isBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}
inline bool isBreak(char c)
{
    return c == '\r' || c == '\n';
}

// Calls visit(Line) for each line of text (a QStringView or a QByteArrayView) in turn. A break
// at the very end starts no further line, so an empty text has no lines.
template <typename View, typename Visit> void forEachLine(View text, Visit &&visit)
{
    const qsizetype size = text.size();
    qsizetype start = 0;
    while (start < size) {
        qsizetype end = start;
        while (end < size && !isBreak(text[end]))
            ++end;
        qsizetype next = end;
        if (next < size)
            next += text[next] == '\r' && next + 1 < size && text[next + 1] == '\n' ? 2 : 1;
        visit(Line { start, end, next });
        start = next;
    }
}

// The lines of text without their breaks.
QStringList split(QStringView text);

} // namespace LineBreaks
