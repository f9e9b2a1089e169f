#pragma once

#include <QList>
#include <QString>

// The rows of a month file of another program folder, read whatever the file's kind: the one
// place where each kind of month file gets its reader.
namespace MonthRowsReader {

enum class Kind {
    Sqlite, // this program's month file
    Jet, // a Jet database of the Windows edition ("Standard Jet DB")
    Unknown,
};

struct Row {
    QString key;
    QString text;
};

// The kind of the file at path, told by its first bytes.
Kind kindOf(const QString &path);

// The table nikki's rows, as they are; a Jet month file is read by the helper jetHelper
// (the one beside the program unless given). Throws ImportError whose message is the reason,
// in a sentence, why the file cannot be read.
QList<Row> read(const QString &path);
QList<Row> read(const QString &path, const QString &jetHelper);

} // namespace MonthRowsReader
