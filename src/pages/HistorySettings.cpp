#include "pages/HistorySettings.h"

#include "app/ini.h"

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
    for (const QString &extension : parseExtensionList(settings_.iniread(SettingsKeys::ExtList)))
        table.append({ extension, settings_.iniread(SettingsKeys::Ext, extension) });
    return table;
}

bool HistorySettings::storeForScan(const QList<ExtensionRow> &table, const QString &history,
    const QString &folder, const QString &date, const QString &exclusion) const
{
    QList<IniEntry> entries;
    QString list;
    for (const ExtensionRow &row : table) {
        entries.append({ SettingsKeys::Ext, row.extension, row.sentence });
        list += row.extension + QLatin1Char(',');
    }
    entries.append(iniEntry(SettingsKeys::ExtList, list));
    entries.append(iniEntry(SettingsKeys::HtmlHistory, history));
    entries.append(iniEntry(SettingsKeys::HtmlDir, folder));
    entries.append(iniEntry(SettingsKeys::HtmlDate, date));
    entries.append(iniEntry(SettingsKeys::HtmlExt, exclusion));
    return settings_.iniwrite(entries) != 0;
}

bool HistorySettings::eraseSentence(const QString &extension) const
{
    return settings_.iniwrite(SettingsKeys::Ext, extension, QString()) != 0;
}
