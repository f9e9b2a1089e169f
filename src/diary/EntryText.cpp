#include "diary/EntryText.h"

#include "util/LineBreaks.h"

QString EntryText::toStored(const QString &boxText)
{
    QString stored;
    stored.reserve(boxText.size() + boxText.size() / 16);
    for (const QChar c : boxText) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == u'\n')
            stored += QStringLiteral("\r\n");
        else
            stored += c;
    }
    return stored;
}

QString EntryText::toBox(const QString &stored)
{
    const QStringView text(stored);
    QString box;
    box.reserve(stored.size());
    LineBreaks::forEachLine(text, [&](const LineBreaks::Line &line) {
        box += text.sliced(line.start, line.end - line.start);
        if (line.hasBreak())
            box += u'\n';
    });
    return box;
}
