#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ini;

// One row of the extension table: an extension as the user typed it and the sentence written
// behind a changed file of that kind.
struct ExtensionRow {
    QString extension;
    QString sentence;
};

// What the update history dialog keeps in the settings file: the [html] keys "history", "dir",
// "date" and "ext", and the extension table in section [ext] (key "*" lists the extensions,
// each followed by ","; one key per extension holds its sentence).
class HistorySettings {
public:
    explicit HistorySettings(const ini &settings)
        : settings_(settings)
    {
    }

    // The extensions named by a stored "*" list. Text after the last comma is never read, and
    // the list ends at a comma that is its last or next-to-last character.
    static QStringList parseExtensionList(const QString &list);

    // The stored table: the extensions of the "*" list with their stored sentences.
    QList<ExtensionRow> extensionTable() const;

    // Stores the table row by row and its "*" list, then the history page, the site folder, the
    // date and the exclusions, in this order, as one change of the settings file: all of them
    // or, when the file cannot be written, none. False when they were not stored.
    [[nodiscard]] bool storeForScan(const QList<ExtensionRow> &table, const QString &history,
        const QString &folder, const QString &date, const QString &exclusion) const;

    // Erases the stored sentence of an extension taken out of the table. False when the file
    // could not be written.
    [[nodiscard]] bool eraseSentence(const QString &extension) const;

private:
    const ini &settings_;
};
