#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// The names of a backup: the file's own name and the entries inside it.
namespace BackupNames {

// Who made a backup: the user's command, or the daily automatic backup, whose files have a name
// of their own so that its pruning never takes a file the user made.
enum class Maker { User, Automatic };

// "larkpage-backup-yyyyMMdd-hhmmss.zip"; "auto-yyyyMMdd-hhmmss.zip" for an automatic backup.
QString fileName(const QDateTime &made, Maker maker = Maker::User);
// The moment a backup file's name (of either maker) says it was made; nothing for any other
// name.
std::optional<QDateTime> madeAt(const QString &fileName);
// The maker a backup file's name says; nothing for a name that is not a backup's.
std::optional<Maker> makerOf(const QString &fileName);
// True for the working names of a backup being written: "<backup name>.part", and the library's
// own "<backup name>.part.XXXXXX" (".part.1a2b3c4d" on Windows) beside it.
bool isWorkName(const QString &fileName);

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
