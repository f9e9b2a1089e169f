#pragma once

#include <QString>

#include <ctime>
#include <optional>

// File times as the system keeps them, and their reading in local time.
namespace FileTimes {

// The last-write time of the file at path; nothing for a folder, or when there is no such file
// or its time cannot be read.
std::optional<std::time_t> lastWrite(const QString &path);
// A moment in the local time zone; nothing when the system cannot convert it.
std::optional<std::tm> local(std::time_t moment);

} // namespace FileTimes
