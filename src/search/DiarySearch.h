#pragma once

#include "search/SearchMatcher.h"
#include "search/TextFolding.h"
#include "storage/MonthFileStamp.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <future>
#include <map>
#include <optional>
#include <vector>

class MonthFiles;

// One entry found: its day and the line around the first place found, as written, with the
// places of the search words within that line.
struct SearchHit {
    QDate day;
    QString line;
    QList<MatchRange> marks;
};

// What a search found among what it searched.
struct SearchOutcome {
    QList<SearchHit> hits; // newest first
    int searched = 0; // the entries with text that were searched
    QStringList unreadable; // the months that could not be read, newest first: "2003/04"
};

// The search over every month file under the data folder. Month files are opened read-only, so a
// search never writes to one and never waits for a save beyond the moment of one read. The
// entries read are kept in memory, folded for searching, and a month file is read again only
// when it has changed on disk since (its size or times differ) or had only just changed when it
// was read, so typing a search reads almost nothing. The month files stay the only store: what is
// kept here is rebuilt from them.
class DiarySearch {
public:
    explicit DiarySearch(const MonthFiles &files);
    // Waits for a reading started by preload.
    ~DiarySearch();

    // Starts reading every month file in the background, so that the first search finds the
    // diary read. A month saved meanwhile is read again by the search, as any changed month is.
    void preload();

    // Every entry with text that contains every word of search, newest first. A search of blanks
    // only finds nothing and searches nothing. A month file that cannot be read is skipped and
    // named. Never fails.
    SearchOutcome search(const QString &search, TextFolding::Kana kana);

private:
    struct Entry {
        QDate day;
        QString text;
        FoldedText folded;
    };
    struct Month {
        MonthFileStamp stamp;
        // The file had not been changed for a while when it was read, so any later change shows
        // in its stamp, however coarse the file system's clock.
        bool settled;
        std::vector<Entry> entries; // newest first
    };

    // Reads a month file (yyyymm) and folds its entries; nothing when it cannot be read. Safe to
    // run for several months at once.
    static std::optional<Month> readMonth(
        int yyyymm, const QString &path, const MonthFileStamp &stamp, const TextFolding &folding);
    void refold(TextFolding::Kana kana);

    using Months = std::map<int, Month, std::greater<int>>; // newest month first

    const MonthFiles &files_;
    TextFolding folding_;
    Months months_;
    std::future<Months> preloading_;
};

// The hit for one entry, or nothing when it does not match: the line around the first place
// found, cut to a readable length, with every place of every word within it.
std::optional<SearchHit> searchHit(
    const SearchMatcher &matcher, const QDate &day, const QString &text, const FoldedText &folded);
