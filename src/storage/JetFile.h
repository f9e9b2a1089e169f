#pragma once

#include <QByteArray>
#include <QString>

// The Windows edition kept its month files as Jet databases: Jet 3 as DAO 3.5 made them, Jet 4
// once Access 2000 or later had touched one. Told by the header alone, before anything opens it.
enum class JetVersion {
    None, // not a Jet 3 or Jet 4 database (an SQLite month file, an ACE file, anything else)
    Jet3,
    Jet4,
};

namespace JetFile {

// The first bytes of a file: "\0\1\0\0Standard Jet DB\0", then the version byte at 0x14.
JetVersion versionOfHeader(const QByteArray &header);
// The version of the file at path; None when it cannot be read.
JetVersion versionOf(const QString &path);

} // namespace JetFile
