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

bool HistorySettings::storeForScan(const QList<ExtensionRow> &table, const QString &history,
    const QString &folder, const QString &date, const QString &exclusion) const
{
    QList<IniEntry> entries;
    QString list;
    for (const ExtensionRow &row : table) {
        entries.append({ Ext, row.extension, row.sentence });
        list += row.extension + QLatin1Char(',');
    }
    entries.append({ Ext, List, list });
    entries.append({ Html, QStringLiteral("history"), history });
    entries.append({ Html, QStringLiteral("dir"), folder });
    entries.append({ Html, QStringLiteral("date"), date });
    entries.append({ Html, QStringLiteral("ext"), exclusion });
    return settings_.iniwrite(entries) != 0;
}

bool HistorySettings::eraseSentence(const QString &extension) const
{
    return settings_.iniwrite(Ext, extension, QString()) != 0;
}
