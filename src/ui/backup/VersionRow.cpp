#include "ui/backup/VersionRow.h"

#include <QRegularExpression>

namespace VersionRow {

int characters(const QString &text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return int(lines.toUcs4().size());
}

QString firstLine(const QString &text)
{
    static const QRegularExpression lineEnd(QStringLiteral("[\r\n]"));
    const qsizetype end = text.indexOf(lineEnd);
    return end < 0 ? text : text.left(end);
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
