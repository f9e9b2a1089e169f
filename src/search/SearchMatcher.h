#pragma once

#include "search/TextFolding.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Where a search word was found: a range of the original text.
struct MatchRange {
    qsizetype start = 0;
    qsizetype length = 0;

    friend bool operator==(const MatchRange &, const MatchRange &) = default;
};

// A search text taken apart into its words. A word matches anywhere in a text, also inside
// other words (Japanese has no spaces between them), never across a line break; a text matches
// when every word occurs in it. Blanks, half- or full-width, separate the words. Both sides are
// compared folded (TextFolding): letter case and character width never matter, kana only when
// asked.
class SearchMatcher {
public:
    SearchMatcher(const QString &search, TextFolding::Kana kana);

    const TextFolding &folding() const { return folding_; }
    // The folded words; none for a search text of blanks only.
    const QStringList &words() const { return words_; }
    bool isEmpty() const { return words_.isEmpty(); }

    // Whether every word occurs in the folded text. An empty search matches nothing.
    bool matches(const FoldedText &text) const;
    // The first place of each word in the original text, in the order of the words; nothing
    // unless every word occurs.
    QList<MatchRange> find(const FoldedText &text) const;
    // The earliest of those places: where the text is first shown matching.
    std::optional<MatchRange> earliest(const FoldedText &text) const;
    // Every place of every word within [from, to) of the original text, in text order,
    // overlapping places merged.
    QList<MatchRange> findAll(const FoldedText &text, qsizetype from, qsizetype to) const;

private:
    MatchRange toOriginal(const FoldedText &text, qsizetype start, qsizetype length) const;

    TextFolding folding_;
    QStringList words_;
};
