#pragma once

#include "storage/MonthFileStamp.h"

#include <atomic>
#include <bitset>
#include <future>
#include <map>
#include <mutex>

class MonthFiles;

// The days of a month whose stored entry has text, read from its month file in one query. The
// file is opened read-only and nothing is created: a month without a file, or one that cannot be
// read, has no such days. What a month file held is kept while the file stays as it was, so
// moving back and forth between months reads each one once; warm() reads every month in the
// background, so that even a month shown for the first time costs no read of its file.
class EntryDays {
public:
    // Bit d is set for day d (1 to 31).
    using Days = std::bitset<32>;

    explicit EntryDays(const MonthFiles &files)
        : files_(files)
    {
    }
    // Stops a warming started by warm() and waits for it.
    ~EntryDays();
    EntryDays(const EntryDays &) = delete;
    EntryDays &operator=(const EntryDays &) = delete;

    // The days of year / month, read again when its file has changed since the last read or
    // could not be read then. Never waits for the warming: a month it has not read yet is read
    // here.
    Days ofMonth(int year, int month);

    // Starts reading every month file of the data folder on a worker thread of its own, newest
    // month first; later calls do nothing. What it reads is taken by ofMonth only while the
    // file still has the stamp it had when read, so a month saved meanwhile is read again.
    void warm();
    // Waits until the warming started by warm() has read every month file.
    void finishWarming();

    // The days of year / month, read from its file now.
    static Days read(const MonthFiles &files, int year, int month);

private:
    // whole: false when the file, or part of it, could not be read.
    static Days read(const MonthFiles &files, int year, int month, bool &whole);
    void readAllMonths();

    struct Known {
        MonthFileStamp stamp;
        bool settled = false;
        Days days;
    };

    const MonthFiles &files_;
    std::map<int, Known> known_; // yyyymm; only on the thread that calls ofMonth

    // The warming's readings, until ofMonth takes them: only settled, whole readings.
    std::mutex warmedMutex_;
    std::map<int, Known> warmed_; // yyyymm
    std::atomic<bool> stopWarming_ = false;
    std::future<void> warming_;
};
