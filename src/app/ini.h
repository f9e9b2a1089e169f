#pragma once

#include "platform/ProgramFolder.h"
#include "platform/TextCodec.h"

#include <QString>

// The settings file "larkpage.ini" in the program's folder, the only place settings live.
// Each call reads or writes the file afresh; nothing is cached. Sections and keys match without
// regard to letter case; a missing file, section or key and an empty value all read as "".
class ini {
public:
    ini(const ProgramFolder &folder, const TextCodec &codec);

    // The program's folder, ending in a separator.
    QString inidir() const;
    // The stored value, cut to 254 bytes of the system charset, or "".
    QString iniread(const QString &section, const QString &key) const;
    // Nonzero when the value was stored, 0 when the file could not be written (it then stays
    // as it was). The first write creates the file and the section.
    int iniwrite(const QString &section, const QString &key, const QString &value) const;

    // Full path of the settings file.
    QString filePath() const;

private:
    const ProgramFolder &folder_;
    const TextCodec &codec_;
};
