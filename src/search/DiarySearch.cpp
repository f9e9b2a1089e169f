#include "search/DiarySearch.h"

#include "search/MonthEntries.h"
#include "storage/MonthFiles.h"

#include <QDateTime>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

namespace {

// The longest line shown in a hit, and how much of it comes before the first place found.
constexpr qsizetype ShownLength = 80;
constexpr qsizetype ShownBefore = 20;
const QString Cut = QStringLiteral("…");

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Runs work(0) to work(count - 1), spread over the machine's cores; returns when all are done.
void inParallel(std::size_t count, const std::function<void(std::size_t)> &work)
{
    const std::size_t threads
        = std::min<std::size_t>(std::max(1, QThread::idealThreadCount()), (count + 7) / 8);
    std::atomic<std::size_t> next = 0;
    const auto worker = [&] {
        for (std::size_t i = next++; i < count; i = next++)
            work(i);
    };
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < threads; ++t)
        helpers.emplace_back(worker);
    worker();
    for (std::thread &helper : helpers)
        helper.join();
}

QString monthName(int yyyymm)
{
    return QStringLiteral("%1/%2")
        .arg(yyyymm / 100, 4, 10, QLatin1Char('0'))
        .arg(yyyymm % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

std::optional<SearchHit> searchHit(
    const SearchMatcher &matcher, const QDate &day, const QString &text, const FoldedText &folded)
{
    const std::optional<MatchRange> first = matcher.earliest(folded);
    if (!first)
        return std::nullopt;
    const MatchRange earliest = *first;

    qsizetype lineStart = earliest.start;
    while (lineStart > 0 && !isLineBreak(text.at(lineStart - 1)))
        --lineStart;
    qsizetype lineEnd = earliest.start + earliest.length;
    while (lineEnd < text.size() && !isLineBreak(text.at(lineEnd)))
        ++lineEnd;

    const qsizetype from = std::max(lineStart, earliest.start - ShownBefore);
    const qsizetype to
        = std::min(lineEnd, std::max(from + ShownLength, earliest.start + earliest.length));
    SearchHit hit;
    hit.day = day;
    const QString before = from > lineStart ? Cut : QString();
    hit.line = before + text.mid(from, to - from) + (to < lineEnd ? Cut : QString());
    for (MatchRange mark : matcher.findAll(folded, from, to)) {
        mark.start += before.size() - from;
        hit.marks.append(mark);
    }
    return hit;
}

DiarySearch::DiarySearch(const MonthFiles &files)
    : files_(files)
{
}

DiarySearch::~DiarySearch()
{
    if (preloading_.valid())
        preloading_.wait();
}

void DiarySearch::preload()
{
    if (preloading_.valid() || !months_.empty())
        return;
    preloading_ = std::async(std::launch::async, [this, folding = folding_] {
        const std::map<int, MonthFileStamp> present = MonthFileStamp::ofFolder(files_.dataFolder());
        const std::vector<std::pair<int, MonthFileStamp>> months(present.cbegin(), present.cend());
        std::vector<std::optional<Month>> read(months.size());
        inParallel(months.size(), [&](std::size_t i) {
            const int yyyymm = months[i].first;
            read[i] = readMonth(
                yyyymm, files_.path(yyyymm / 100, yyyymm % 100), months[i].second, folding);
        });
        Months loaded;
        for (std::size_t i = 0; i < months.size(); ++i) {
            if (read[i])
                loaded.insert_or_assign(months[i].first, std::move(*read[i]));
        }
        return loaded;
    });
}

SearchOutcome DiarySearch::search(const QString &search, TextFolding::Kana kana)
{
    SearchOutcome outcome;
    const SearchMatcher matcher(search, kana);
    if (matcher.isEmpty())
        return outcome;
    if (preloading_.valid())
        months_ = preloading_.get();
    if (kana != folding_.kana())
        refold(kana);

    const std::map<int, MonthFileStamp> present = MonthFileStamp::ofFolder(files_.dataFolder());
    std::erase_if(months_, [&](const auto &month) { return !present.contains(month.first); });

    // The months changed since they were read, or not read before, are read again, several at
    // a time, each month file on a connection of its own: the first search reads the whole
    // diary.
    struct Reading {
        int yyyymm;
        MonthFileStamp stamp;
        std::optional<Month> month;
    };
    std::vector<Reading> reading;
    for (const auto &[yyyymm, stamp] : present) {
        const auto known = months_.find(yyyymm);
        if (known == months_.end() || !known->second.settled || !(known->second.stamp == stamp))
            reading.push_back({ yyyymm, stamp, std::nullopt });
    }
    inParallel(reading.size(), [&](std::size_t i) {
        Reading &one = reading[i];
        one.month = readMonth(
            one.yyyymm, files_.path(one.yyyymm / 100, one.yyyymm % 100), one.stamp, folding_);
    });
    for (auto one = reading.rbegin(); one != reading.rend(); ++one) {
        if (one->month) {
            months_.insert_or_assign(one->yyyymm, std::move(*one->month));
        } else {
            // Not kept: the next search tries the file again, as a lock may have passed by then.
            months_.erase(one->yyyymm);
            outcome.unreadable.append(monthName(one->yyyymm));
        }
    }

    for (const auto &[yyyymm, month] : months_) {
        outcome.searched += int(month.entries.size());
        for (const Entry &entry : month.entries) {
            if (!matcher.matches(entry.folded))
                continue;
            if (std::optional<SearchHit> hit
                = searchHit(matcher, entry.day, entry.text, entry.folded))
                outcome.hits.append(std::move(*hit));
        }
    }
    return outcome;
}

std::optional<DiarySearch::Month> DiarySearch::readMonth(
    int yyyymm, const QString &path, const MonthFileStamp &stamp, const TextFolding &folding)
{
    Month month;
    month.stamp = stamp;
    month.settled = stamp.settledAt(QDateTime::currentMSecsSinceEpoch());
    std::optional<std::vector<MonthEntry>> read = MonthEntries::read(yyyymm, path, stamp.size);
    if (!read)
        return std::nullopt;
    month.entries.reserve(read->size());
    for (MonthEntry &one : *read) {
        Entry entry { one.day, std::move(one.text), {} };
        entry.folded = folding.fold(entry.text);
        month.entries.push_back(std::move(entry));
    }
    return month;
}

void DiarySearch::refold(TextFolding::Kana kana)
{
    folding_ = TextFolding(kana);
    for (auto &[yyyymm, month] : months_) {
        for (Entry &entry : month.entries)
            entry.folded = folding_.fold(entry.text);
    }
}
