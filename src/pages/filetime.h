#pragma once

#include <QString>

#include <ctime>

// The last-write time of the file at path, in local time, as "2002/11/05 9:03:07": the year as
// plain digits, two-digit month, day, minute and second, the hour without a leading zero.
// The empty text when the file's time cannot be read (no such file, or a folder).
QString filetime(const QString &path);

// The same text for a moment, written into out (no NUL); returns its length. The scan uses
// this with the times it has already read, to avoid a second look-up per file.
int filetimeText(std::time_t moment, char (&out)[48]);
