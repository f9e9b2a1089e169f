#pragma once

#include "search/MonthFileStamp.h"

#include <bitset>
#include <map>

class MonthFiles;

// The days of a month whose stored entry has text, read from its month file in one query. The
// file is opened read-only and nothing is created: a month without a file, or one that cannot be
// read, has no such days. What a month file held is kept while the file stays as it was, so
// moving back and forth between months reads each one once.
class EntryDays {
public:
    // Bit d is set for day d (1 to 31).
    using Days = std::bitset<32>;

    explicit EntryDays(const MonthFiles &files)
        : files_(files)
    {
    }

    // The days of year / month, read again when its file has changed since the last read or
    // could not be read then.
    Days ofMonth(int year, int month);

    // The days of year / month, read from its file now.
    static Days read(const MonthFiles &files, int year, int month);

private:
    // whole: false when the file, or part of it, could not be read.
    static Days read(const MonthFiles &files, int year, int month, bool &whole);

    struct Known {
        MonthFileStamp stamp;
        bool settled = false;
        Days days;
    };

    const MonthFiles &files_;
    std::map<int, Known> known_; // yyyymm
};
