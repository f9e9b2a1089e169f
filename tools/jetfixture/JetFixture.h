#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Writes month files as the Windows edition kept them, Jet databases with the one user table
// nikki (ymd Text(50), bunsho Memo, the unique index NewIndex on ymd), from the Jet 3 and Jet 4
// page layouts that mdbtools documents (its HACKING notes): a header page, the catalog
// MSysObjects, the table's definition, data pages and the long-value pages of long memos. For
// tests and benchmarks of reading and converting them; never part of the program.
//
// Limits, as the files need no more: the index NewIndex is defined with an empty leaf page (the
// readers scan the data pages; nothing seeks by the index); one data row at most 255 bytes in
// Jet 3, so no jump tables.
namespace JetFixture {

struct Row {
    // Jet 3: the bytes as stored (code page 932 for the Windows edition); Jet 4: UTF-8 text,
    // stored as UCS-2 (its compressed form where every character fits in one byte).
    std::optional<QByteArray> ymd;
    std::optional<QByteArray> bunsho;
};

enum class Version { Jet3, Jet4 };

QByteArray monthFile(Version version, const QList<Row> &rows);

// The rows of a month of days with the given texts, Jet 3 texts in code page 932.
QList<Row> rowsOf(Version version, int year, int month, const QList<QString> &texts);

} // namespace JetFixture
