#include "util/LineBreaks.h"

QStringList LineBreaks::split(QStringView text)
{
    QStringList lines;
    forEachLine(text, [&](const Line &line) {
        lines.append(text.sliced(line.start, line.end - line.start).toString());
    });
    return lines;
}
