#pragma once

#include <string>

// What larkpage-jetread sends its parent: everything the library read from one Jet file, in a
// framing the parent checks byte for byte. No Qt here: the helper is the library and this.
//
//   "LKJR" 0x01                                   magic and framing version
//   then records, each: tag (1 byte), length (u32 LE), payload (length bytes)
//   'V'  1 byte: 3 or 4                            the file's Jet version (always first)
//   'T'  table name bytes                          a table begins
//   'C'  u32 n, n x (u32 len, name bytes, u8 type) its columns (library type numbers)
//   'R'  per column: u8 0 (NULL) | 1 (u32 len, bytes) | 2 (a type not read)
//   'E'  u32 rows                                  the table ends; rows sent
//   'Z'  u32 tables                                the stream ends
//   'X'  u8 failure kind, reason bytes             the reading failed; the stream ends
// Text of a Jet 3 file is sent as its own bytes (its code page is the parent's business); Jet 4
// text as UTF-8, as the library converts it. Names are sent the same way.
namespace JetDump {

inline constexpr char Magic[] = "LKJR\x01";
inline constexpr int MagicSize = 5;

enum class Mode {
    Month, // the table "nikki", its columns ymd and bunsho only
    All, // every user table, every column
};

enum class Failure : unsigned char {
    NotJet = 1, // not a Jet 3 or Jet 4 file
    Unreadable = 2, // the library could not open it or read its catalog
    NoMonthTable = 3, // no table nikki with the columns ymd and bunsho
    Damaged = 4, // a table's rows could not all be read
};

// Reads path and appends the framed stream to out. Returns 0 when the stream ends with 'Z',
// 1 when it ends with 'X'.
int dump(const char *path, Mode mode, std::string &out);

// The environment the library must read in (its Jet 3 text conversion byte for byte): set once
// in a process before dump().
void prepareLibrary();

} // namespace JetDump
