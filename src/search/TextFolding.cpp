#include "search/TextFolding.h"

#include <algorithm>

namespace {

constexpr char16_t VoicedMark = 0xFF9E; // ﾞ
constexpr char16_t SemiVoicedMark = 0xFF9F; // ﾟ

bool isHalfWidthKana(char16_t c)
{
    return c >= 0xFF61 && c <= 0xFF9F;
}

// Full-width ASCII and the half-width katakana block: Unicode's own wide and narrow mappings.
char16_t foldWidth(char16_t c)
{
    const QChar ch(c);
    const QChar::Decomposition tag = ch.decompositionTag();
    if (tag != QChar::Wide && tag != QChar::Narrow)
        return c;
    const QString plain = ch.decomposition();
    return plain.size() == 1 ? plain.front().unicode() : c;
}

char16_t foldCase(char16_t c)
{
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + 0x20) : c;
    return QChar(c).toCaseFolded().unicode();
}

// Hiragana to katakana: ぁ..ゖ are the katakana's code points less 0x60, as are ゝ and ゞ.
char16_t foldKana(char16_t c)
{
    if ((c >= 0x3041 && c <= 0x3096) || c == 0x309D || c == 0x309E)
        return char16_t(c + 0x60);
    return c;
}

// A half-width kana followed by its voiced or semi-voiced mark as the one full-width kana they
// stand for (ｶﾞ = ガ, ﾊﾟ = パ); nothing when there is no such kana (ｱﾞ).
char16_t composedKana(char16_t kana, char16_t mark)
{
    const QString pair = QString(QChar(foldWidth(kana)))
        + QChar(mark == VoicedMark ? char16_t(0x3099) : char16_t(0x309A));
    const QString composed = pair.normalized(QString::NormalizationForm_C);
    return composed.size() == 1 ? composed.front().unicode() : 0;
}

} // namespace

qsizetype FoldedText::originalPosition(qsizetype folded) const
{
    // The last shift at or before the position says how far on the original lies.
    const auto after = std::upper_bound(shifts.cbegin(), shifts.cend(), folded,
        [](qsizetype position, const auto &shift) { return position < shift.first; });
    return after == shifts.cbegin() ? folded : folded + std::prev(after)->second;
}

FoldedText TextFolding::fold(QStringView text) const
{
    FoldedText folded;
    folded.text.resize(text.size());
    char16_t *out = reinterpret_cast<char16_t *>(folded.text.data());
    const char16_t *in = text.utf16();
    const qsizetype size = text.size();
    const bool kanaAlike = kana_ == Kana::Alike;
    qsizetype written = 0;
    for (qsizetype i = 0; i < size; ++i) {
        char16_t c = in[i];
        if (c < 0x80) {
            out[written++] = foldCase(c);
            continue;
        }
        // Kana, kanji and Japanese punctuation, the bulk of a diary: no case, one width.
        if (c >= 0x3000 && c < 0xFF00) {
            out[written++] = kanaAlike ? foldKana(c) : c;
            continue;
        }
        if (isHalfWidthKana(c) && i + 1 < size
            && (in[i + 1] == VoicedMark || in[i + 1] == SemiVoicedMark)) {
            if (const char16_t composed = composedKana(c, in[i + 1])) {
                ++i;
                out[written++] = kanaAlike ? foldKana(composed) : composed;
                folded.shifts.append({ written, i + 1 - written });
                continue;
            }
        }
        if (c >= 0xFF00)
            c = foldWidth(c);
        c = foldCase(c);
        if (kanaAlike)
            c = foldKana(c);
        out[written++] = c;
    }
    folded.text.truncate(written);
    return folded;
}
