#pragma once

#include <QString>

#include <map>
#include <mutex>

// One lock per month file, held while a save rewrites it and while a backup or a restore on
// another thread copies or replaces it, so the two never meet on the same month.
class MonthLocks {
public:
    std::unique_lock<std::mutex> lock(const QString &dbfile);

private:
    std::mutex guard_;
    std::map<QString, std::mutex> months_; // nodes stay put: a mutex never moves
};
