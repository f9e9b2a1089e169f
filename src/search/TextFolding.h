#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// A text folded for searching: letters in one case, full-width and half-width forms in one
// width, and, when asked, hiragana as katakana. Almost every character folds into exactly one,
// so a position in the folded text is the same position in the original; only a half-width kana
// with its separate voiced mark (ｶﾞ) folds two characters into one (ガ), which shifts the rest.
struct FoldedText {
    QString text;
    // Positions in text from which the original lies further on: (folded position, how many
    // characters further), in ascending order. Empty for almost every text.
    QList<std::pair<qsizetype, qsizetype>> shifts;

    // The position in the original text of a position in the folded one.
    qsizetype originalPosition(qsizetype folded) const;
};

// How search texts and entries are folded, so that both sides meet in one form.
class TextFolding {
public:
    enum class Kana { Distinct, Alike };

    explicit TextFolding(Kana kana = Kana::Distinct)
        : kana_(kana)
    {
    }

    Kana kana() const { return kana_; }
    FoldedText fold(QStringView text) const;

private:
    Kana kana_;
};
