#include "backup/VersionRow.h"

#include "util/LineBreaks.h"

#include <algorithm>

namespace VersionRow {

int characters(const QString &text)
{
    // Every line break counts as one character, as the box shows it.
    qsizetype count = 0;
    LineBreaks::forEachLine(QStringView(text), [&](const LineBreaks::Line &line) {
        count += QStringView(text).sliced(line.start, line.end - line.start).toUcs4().size()
            + (line.hasBreak() ? 1 : 0);
    });
    return int(count);
}

QString firstLine(const QString &text)
{
    const auto end
        = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return LineBreaks::isBreak(c); });
    return text.first(end - text.cbegin());
}

QString caption(const DayVersion &version)
{
    QString caption = version.saved.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"))
        + QStringLiteral("　%1文字　").arg(characters(version.text)) + firstLine(version.text);
    if (version.deletedDay)
        caption += QStringLiteral("　（消す前）");
    return caption;
}

} // namespace VersionRow
