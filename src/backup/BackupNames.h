#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// The names of a backup: the file's own name and the entries inside it.
namespace BackupNames {

// "larkpage-backup-yyyyMMdd-hhmmss.zip".
QString fileName(const QDateTime &made);
// The moment a backup file's name says it was made; nothing for any other name.
std::optional<QDateTime> madeAt(const QString &fileName);

// "nikki/200211.mdb" for 200211.
QString monthEntry(int yyyymm);
inline constexpr char SettingsEntry[] = "larkpage.ini";
inline constexpr char PageTemplateEntry[] = "html.txt";
inline constexpr char TemplateFolder[] = "temprate";

// What an entry of a backup is. Only these names are ever accepted; anything else (another
// folder, "..", an absolute path, a backslash) is a file no backup of ours holds.
struct Entry {
    enum class Kind { Folder, Month, Settings, PageTemplate, Template };
    Kind kind;
    int yyyymm = 0; // Month
    QString name; // Template: the file's name
};
std::optional<Entry> classify(const QByteArray &rawName);

} // namespace BackupNames
