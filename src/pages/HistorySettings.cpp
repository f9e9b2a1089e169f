#include "pages/HistorySettings.h"

#include "app/ini.h"

namespace {
const QString Ext = QStringLiteral("ext");
const QString Html = QStringLiteral("html");
const QString List = QStringLiteral("*");
} // namespace

QStringList HistorySettings::parseExtensionList(const QString &list)
{
    QStringList items;
    qsizetype start = 0;
    for (;;) {
        const qsizetype comma = list.indexOf(QLatin1Char(','), start);
        if (comma < 0)
            break;
        items << list.mid(start, comma - start);
        if (comma >= list.size() - 2)
            break;
        start = comma + 1;
    }
    return items;
}

QList<ExtensionRow> HistorySettings::extensionTable() const
{
    QList<ExtensionRow> table;
    for (const QString &extension : parseExtensionList(settings_.iniread(Ext, List)))
        table.append({ extension, settings_.iniread(Ext, extension) });
    return table;
}

void HistorySettings::storeForScan(const QList<ExtensionRow> &table, const QString &history,
    const QString &folder, const QString &date, const QString &exclusion) const
{
    QString list;
    for (const ExtensionRow &row : table) {
        settings_.iniwrite(Ext, row.extension, row.sentence);
        list += row.extension + QLatin1Char(',');
    }
    settings_.iniwrite(Ext, List, list);
    settings_.iniwrite(Html, QStringLiteral("history"), history);
    settings_.iniwrite(Html, QStringLiteral("dir"), folder);
    settings_.iniwrite(Html, QStringLiteral("date"), date);
    settings_.iniwrite(Html, QStringLiteral("ext"), exclusion);
}

void HistorySettings::eraseSentence(const QString &extension) const
{
    settings_.iniwrite(Ext, extension, QString());
}
