#pragma once

#include "app/SettingsKeys.h"
#include "platform/ProgramFolder.h"
#include "platform/TextCodec.h"

#include <QList>
#include <QString>

#include <memory>

// One value of a write of several keys.
struct IniEntry {
    QString section;
    QString key;
    QString value;
};

// One value of a write of several keys, for a named key.
inline IniEntry iniEntry(const SettingsKeys::Key &key, const QString &value)
{
    return { key.section, key.name, value };
}

// The settings file "larkpage.ini" in the program's folder, the only place settings live.
// Reading parses the file once per change of it (its size or times) and answers further reads
// from that; every write reads the file afresh and replaces it whole. Sections and keys match
// without regard to letter case; a missing file, section or key and an empty value all read as "".
//
// Reading follows GetPrivateProfileString: lines end at CR LF, CR or LF; "[name]" starts a
// section; "key=value" is an entry, blanks and tabs around the key and the value trimmed, then one
// pair of double quotes around the whole value removed. Only the first section of a name and
// its first entry of a key count. Writing keeps every other line byte for byte, writes its own
// lines with CR LF, quotes a value that reading would otherwise change (blanks at its ends,
// quotes around it), and turns line breaks in a value into blanks so it stays on its line. The
// file keeps the encoding it was read in (UTF-8, UTF-8 with BOM, or code page 932); a new file is
// in the system charset. A write replaces the whole file in one rename.
class ini {
public:
    ini(const ProgramFolder &folder, const TextCodec &codec);

    // The program's folder, ending in a separator.
    QString inidir() const;
    // The stored value, cut to 254 bytes as code page 932 counts them (whatever the file's
    // encoding), or "".
    QString iniread(const QString &section, const QString &key) const;
    QString iniread(const SettingsKeys::Key &key) const { return iniread(key.section, key.name); }
    // Nonzero when the value was stored, 0 when the file could not be written (it then stays
    // as it was). The first write creates the file and the section.
    [[nodiscard]] int iniwrite(
        const QString &section, const QString &key, const QString &value) const;
    [[nodiscard]] int iniwrite(const SettingsKeys::Key &key, const QString &value) const
    {
        return iniwrite(key.section, key.name, value);
    }
    // Stores several values with one read and one replacement of the file, so that either all
    // of them are stored or, when the file cannot be written, none. They land where that many
    // single writes in this order would put them. Nonzero when stored, 0 when not.
    [[nodiscard]] int iniwrite(const QList<IniEntry> &entries) const;

    // Full path of the settings file.
    QString filePath() const;

private:
    struct ReadCache;

    const ProgramFolder &folder_;
    // A copy (it is one setting): a codec made for the call, as TextCodec::system() gives it,
    // must not leave a dangling reference behind.
    const TextCodec codec_;
    std::shared_ptr<ReadCache> cache_;
};
