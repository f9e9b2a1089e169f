#include "JetDump.h"

#include <mdbtools.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

namespace JetDump {

namespace {

void putU32(std::string &out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void putRecord(std::string &out, char tag, const std::string &payload)
{
    out.push_back(tag);
    putU32(out, static_cast<std::uint32_t>(payload.size()));
    out += payload;
}

void putBytes(std::string &payload, const std::string &bytes)
{
    putU32(payload, static_cast<std::uint32_t>(bytes.size()));
    payload += bytes;
}

int fail(std::string &out, Failure kind, const std::string &reason)
{
    std::string payload(1, static_cast<char>(kind));
    payload += reason;
    putRecord(out, 'X', payload);
    return 1;
}

// The library gives Jet 3 text converted from ISO-8859-1 (prepareLibrary), that is one UTF-8
// character per byte of the file: undone here, so the parent gets the file's own bytes.
std::string bytesOfLatin1(const std::string &utf8)
{
    std::string bytes;
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.c_str());
    for (; *p; ++p) {
        if ((*p & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) {
            bytes.push_back(static_cast<char>(((*p & 0x1F) << 6) | (p[1] & 0x3F)));
            ++p;
        } else {
            bytes.push_back(static_cast<char>(*p));
        }
    }
    return bytes;
}

bool isText(int type)
{
    return type == MDB_TEXT || type == MDB_MEMO;
}

std::string nameBytes(MdbHandle *mdb, const char *name)
{
    return IS_JET3(mdb) ? bytesOfLatin1(name) : std::string(name);
}

// The Jet version of a file by its header: 3 or 4, nothing for anything else (an ACE file of
// Access 2007 and later included).
std::optional<int> versionOf(const char *path)
{
    FILE *file = std::fopen(path, "rb");
    if (!file)
        return std::nullopt;
    unsigned char header[0x15] = {};
    const std::size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    static const unsigned char signature[] = "\x00\x01\x00\x00Standard Jet DB";
    if (got != sizeof header || std::memcmp(header, signature, 19) != 0 || header[19] != 0)
        return std::nullopt;
    if (header[0x14] == 0x00)
        return 3;
    if (header[0x14] == 0x01)
        return 4;
    return std::nullopt;
}

struct Wanted {
    std::vector<int> columns; // indexes into the table's columns
};

std::optional<Wanted> wantedColumns(MdbTableDef *table, Mode mode)
{
    Wanted wanted;
    if (mode == Mode::All) {
        for (unsigned int i = 0; i < table->num_cols; ++i)
            wanted.columns.push_back(static_cast<int>(i));
        return wanted;
    }
    for (const char *name : { "ymd", "bunsho" }) {
        int found = -1;
        for (unsigned int i = 0; i < table->num_cols; ++i) {
            auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
            if (strcasecmp(col->name, name) == 0 && isText(col->col_type))
                found = static_cast<int>(i);
        }
        if (found < 0)
            return std::nullopt;
        wanted.columns.push_back(found);
    }
    return wanted;
}

// One field of the row the library has just fetched: its null mask and place come from the
// library's own cracking of that row, its text from the library's conversion.
std::size_t maxBindSize = MDB_BIND_SIZE;

// False when the library's text filled its whole buffer: then it may be cut, and unterminated.
bool putField(std::string &payload, MdbHandle *mdb, MdbColumn *col, const MdbField &field)
{
    if (col->col_type == MDB_BOOL) {
        payload.push_back(1);
        putBytes(payload, field.is_null ? "0" : "1");
        return true;
    }
    if (field.is_null) {
        payload.push_back(0);
        return true;
    }
    switch (col->col_type) {
    case MDB_OLE:
    case MDB_NUMERIC:
    case MDB_COMPLEX:
        payload.push_back(2);
        return true;
    case MDB_BINARY:
        payload.push_back(1);
        putBytes(payload, std::string(static_cast<const char *>(field.value), field.siz));
        return true;
    default:
        break;
    }
    // The library cuts a converted text at its bind size and allocates that much for each value:
    // set to what this value can become (one stored byte gives at most three of UTF-8), so any
    // memo comes whole and no more is taken than it needs.
    std::size_t room = MDB_BIND_SIZE;
    if (col->col_type == MDB_TEXT)
        room = 3 * static_cast<std::size_t>(field.siz) + 16;
    else if (col->col_type == MDB_MEMO && field.siz >= 4)
        room = 3 * static_cast<std::size_t>(mdb_get_int32(mdb->pg_buf, field.start) & 0x3FFFFFFF)
            + 16;
    room = std::min(std::max<std::size_t>(room, 64), maxBindSize);
    mdb_set_bind_size(mdb, room);
    char *text = mdb_col_to_string(mdb, mdb->pg_buf, field.start, col->col_type, field.siz);
    // Texts come in buffers of the bind size; other types (numbers, dates) in their own.
    const std::size_t length = text ? strnlen(text, room) : 0;
    const std::string value(text ? text : "", length);
    g_free(text);
    if (length >= room - 1 && (col->col_type == MDB_TEXT || col->col_type == MDB_MEMO))
        return false;
    payload.push_back(1);
    putBytes(payload, isText(col->col_type) && IS_JET3(mdb) ? bytesOfLatin1(value) : value);
    return true;
}

int dumpTable(std::string &out, MdbHandle *mdb, MdbCatalogEntry *entry, Mode mode)
{
    MdbTableDef *table = mdb_read_table(entry);
    if (!table)
        return fail(out, Failure::Damaged,
            std::string("table definition unreadable: ") + entry->object_name);
    if (!mdb_read_columns(table)) {
        mdb_free_tabledef(table);
        return fail(
            out, Failure::Damaged, std::string("columns unreadable: ") + entry->object_name);
    }
    const std::optional<Wanted> wanted = wantedColumns(table, mode);
    if (!wanted) {
        mdb_free_tabledef(table);
        return fail(out, Failure::NoMonthTable, "table nikki has no text columns ymd and bunsho");
    }

    putRecord(out, 'T', nameBytes(mdb, entry->object_name));
    std::string columns;
    putU32(columns, static_cast<std::uint32_t>(wanted->columns.size()));
    for (int index : wanted->columns) {
        auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, index));
        putBytes(columns, nameBytes(mdb, col->name));
        columns.push_back(static_cast<char>(col->col_type));
    }
    putRecord(out, 'C', columns);

    std::vector<MdbField> fields(table->num_cols);
    std::uint32_t rows = 0;
    mdb_rewind_table(table);
    while (mdb_fetch_row(table)) {
        int start = 0;
        size_t size = 0;
        if (mdb_find_row(mdb, static_cast<int>(table->cur_row) - 1, &start, &size) != 0
            || mdb_crack_row(table, start & 0x1FFF, size, fields.data()) < 0) {
            mdb_free_tabledef(table);
            return fail(out, Failure::Damaged, "a row cannot be read again");
        }
        std::string payload;
        for (int index : wanted->columns) {
            auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, index));
            if (!putField(payload, mdb, col, fields[static_cast<std::size_t>(index)])) {
                mdb_free_tabledef(table);
                return fail(out, Failure::Damaged, "a text is longer than its field");
            }
        }
        putRecord(out, 'R', payload);
        ++rows;
    }
    // The definition counts the table's rows; fewer fetched means rows were skipped as
    // unreadable. A count of 0 is what an improperly closed file may carry, so it tells nothing.
    const bool short_ = table->num_rows != 0 && table->num_rows != rows;
    mdb_free_tabledef(table);
    if (mode == Mode::Month && short_)
        return fail(out, Failure::Damaged, "fewer rows read than the table holds");
    std::string end;
    putU32(end, rows);
    putRecord(out, 'E', end);
    return 0;
}

} // namespace

void prepareLibrary()
{
    // Jet 3 text as ISO-8859-1 maps each byte to one character, undone before sending.
#ifdef _WIN32
    // The Windows C runtime has no setenv. (Its build of the library has no iconv and converts
    // this way whatever the environment says.)
    _putenv_s("MDB_JET3_CHARSET", "ISO-8859-1");
    _putenv_s("MDBICONV", "UTF-8");
#else
    setenv("MDB_JET3_CHARSET", "ISO-8859-1", 1);
    setenv("MDBICONV", "UTF-8", 1);
#endif
}

int dump(const char *path, Mode mode, std::string &out)
{
    out.append(Magic, MagicSize);
    const std::optional<int> version = versionOf(path);
    if (!version)
        return fail(out, Failure::NotJet, "not a Jet 3 or Jet 4 database");
    putRecord(out, 'V', std::string(1, static_cast<char>(*version)));

    struct stat info { };
    if (stat(path, &info) != 0)
        return fail(out, Failure::Unreadable, "cannot be opened");
    MdbHandle *mdb = mdb_open(path, MDB_NOFLAGS);
    if (!mdb)
        return fail(out, Failure::Unreadable, "the library cannot open it");
    // No text of the file is longer than the file (a byte becomes at most three in UTF-8).
    maxBindSize
        = std::max<std::size_t>(MDB_BIND_SIZE, 3 * static_cast<std::size_t>(info.st_size) + 64);
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    if (!mdb_read_catalog(mdb, MDB_TABLE)) {
        mdb_close(mdb);
        return fail(out, Failure::Unreadable, "its catalog cannot be read");
    }

    std::uint32_t tables = 0;
    bool monthFound = false;
    for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type != MDB_TABLE || mdb_is_system_table(entry))
            continue;
        if (mode == Mode::Month && strcasecmp(entry->object_name, "nikki") != 0)
            continue;
        if (mode == Mode::Month && monthFound)
            continue;
        monthFound = true;
        if (dumpTable(out, mdb, entry, mode) != 0) {
            mdb_close(mdb);
            return 1;
        }
        ++tables;
    }
    mdb_close(mdb);
    if (mode == Mode::Month && !monthFound)
        return fail(out, Failure::NoMonthTable, "no table nikki");
    std::string end;
    putU32(end, tables);
    putRecord(out, 'Z', end);
    return 0;
}

} // namespace JetDump
