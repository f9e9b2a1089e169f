#include "ui/main/EntryText.h"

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
    QString box;
    box.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QChar c = stored.at(i);
        if (c == u'\r') {
            if (i + 1 < stored.size() && stored.at(i + 1) == u'\n')
                ++i;
            box += u'\n';
        } else {
            box += c;
        }
    }
    return box;
}
