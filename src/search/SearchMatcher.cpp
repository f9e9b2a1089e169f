#include "search/SearchMatcher.h"

#include <algorithm>

namespace {

// Blanks of either width, tabs, and any line break pasted into the search box.
bool isBlank(QChar c)
{
    return c.isSpace() || c == QChar(0x3000);
}

// The first place of word in text from from on: the word's first character is looked for with
// Qt's vectorised character search, then the rest compared, which beats a general substring
// search on text where that character is rare, as most of a Japanese word's are.
qsizetype indexOfWord(QStringView text, QStringView word, qsizetype from = 0)
{
    const QChar first = word.front();
    const QStringView rest = word.sliced(1);
    const qsizetype last = text.size() - word.size();
    while (from <= last) {
        from = text.indexOf(first, from);
        if (from < 0 || from > last)
            return -1;
        if (text.sliced(from + 1, rest.size()) == rest)
            return from;
        ++from;
    }
    return -1;
}

} // namespace

SearchMatcher::SearchMatcher(const QString &search, TextFolding::Kana kana)
    : folding_(kana)
{
    qsizetype start = -1;
    for (qsizetype i = 0; i <= search.size(); ++i) {
        const bool blank = i == search.size() || isBlank(search.at(i));
        if (!blank && start < 0)
            start = i;
        if (blank && start >= 0) {
            const QString word = folding_.fold(QStringView(search).mid(start, i - start)).text;
            if (!words_.contains(word))
                words_.append(word);
            start = -1;
        }
    }
}

bool SearchMatcher::matches(const FoldedText &text) const
{
    if (words_.isEmpty())
        return false;
    // A word holds no line break, so a place it is found never spans one.
    return std::all_of(words_.cbegin(), words_.cend(),
        [&](const QString &word) { return indexOfWord(text.text, word) >= 0; });
}

MatchRange SearchMatcher::toOriginal(
    const FoldedText &text, qsizetype start, qsizetype length) const
{
    // The end is taken where the next character starts, so a folded kana that stood for two
    // characters covers both.
    const qsizetype begin = text.originalPosition(start);
    return { begin, text.originalPosition(start + length) - begin };
}

QList<MatchRange> SearchMatcher::find(const FoldedText &text) const
{
    QList<MatchRange> found;
    if (words_.isEmpty())
        return found;
    for (const QString &word : words_) {
        const qsizetype at = indexOfWord(text.text, word);
        if (at < 0)
            return {};
        found.append(toOriginal(text, at, word.size()));
    }
    return found;
}

std::optional<MatchRange> SearchMatcher::earliest(const FoldedText &text) const
{
    const QList<MatchRange> first = find(text);
    if (first.isEmpty())
        return std::nullopt;
    return *std::min_element(first.cbegin(), first.cend(),
        [](const MatchRange &a, const MatchRange &b) { return a.start < b.start; });
}

QList<MatchRange> SearchMatcher::findAll(const FoldedText &text, qsizetype from, qsizetype to) const
{
    QList<MatchRange> found;
    for (const QString &word : words_) {
        for (qsizetype at = indexOfWord(text.text, word); at >= 0;
             at = indexOfWord(text.text, word, at + 1)) {
            const MatchRange range = toOriginal(text, at, word.size());
            if (range.start >= to)
                break;
            if (range.start >= from && range.start + range.length <= to)
                found.append(range);
        }
    }
    std::sort(found.begin(), found.end(),
        [](const MatchRange &a, const MatchRange &b) { return a.start < b.start; });
    QList<MatchRange> merged;
    for (const MatchRange &range : found) {
        if (!merged.isEmpty() && range.start <= merged.last().start + merged.last().length) {
            MatchRange &last = merged.last();
            last.length
                = std::max(last.start + last.length, range.start + range.length) - last.start;
        } else {
            merged.append(range);
        }
    }
    return merged;
}
