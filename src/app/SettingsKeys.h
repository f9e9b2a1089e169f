#pragma once

#include <QLatin1String>

// Every section and key of the settings file larkpage.ini, each named once here in the file's
// own letters; every read and write of a setting goes through these names.
namespace SettingsKeys {

// One key of one section.
struct Key {
    QLatin1String section;
    QLatin1String name;
};

// The sections.
inline constexpr QLatin1String Poruka("poruka"); // the sibling program
inline constexpr QLatin1String Font("font"); // the entry's font
inline constexpr QLatin1String Temprate("temprate"); // the templates
inline constexpr QLatin1String Html("html"); // the two page dialogs
// The update history's sentence of each file extension: one key per extension (".htm"), and
// the list of them.
inline constexpr QLatin1String Ext("ext");
inline constexpr QLatin1String Backup("backup"); // the backups made by the user
inline constexpr QLatin1String AutoBackup("autobackup"); // the automatic backups
inline constexpr QLatin1String Search("search");
inline constexpr QLatin1String Marks("marks"); // the marks on days with an entry
// The windows' places: one key per window, its object name.
inline constexpr QLatin1String Windows("windows");

// The sibling program's folder.
inline constexpr Key PorukaFolder { Poruka, QLatin1String("folder") };

inline constexpr Key FontName { Font, QLatin1String("name") };
inline constexpr Key FontSize { Font, QLatin1String("size") };
inline constexpr Key FontBold { Font, QLatin1String("bold") };
inline constexpr Key FontItalic { Font, QLatin1String("italic") };

// The default template.
inline constexpr Key TemprateFile { Temprate, QLatin1String("file") };

// The diary page's file.
inline constexpr Key HtmlFile { Html, QLatin1String("file") };
// The update history dialog's page, site folder, date and excluded extensions.
inline constexpr Key HtmlHistory { Html, QLatin1String("history") };
inline constexpr Key HtmlDir { Html, QLatin1String("dir") };
inline constexpr Key HtmlDate { Html, QLatin1String("date") };
inline constexpr Key HtmlExt { Html, QLatin1String("ext") };

// The extensions of [ext], each followed by a comma.
inline constexpr Key ExtList { Ext, QLatin1String("*") };

// The folder the last backup was made in.
inline constexpr Key BackupFolder { Backup, QLatin1String("folder") };
// "1" while the automatic backups are encrypted.
inline constexpr Key AutoBackupEncrypted { AutoBackup, QLatin1String("encrypted") };
// Whether the search takes kana of either kind as one.
inline constexpr Key SearchKana { Search, QLatin1String("kana") };
// Whether days with an entry are marked.
inline constexpr Key MarksShow { Marks, QLatin1String("show") };

} // namespace SettingsKeys
