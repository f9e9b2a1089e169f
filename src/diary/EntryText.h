#pragma once

#include <QString>

// The entry is stored with CR LF line breaks; the text box breaks its lines with its own
// paragraph and line separators. Every line break shown is one CR LF stored, every other
// character is kept as it is (no-break spaces included).
class EntryText {
public:
    // The longest entry the box takes, in characters as the box holds them (a million, some
    // five hundred pages): up to it, loading, a paste, a day switch and the save each keep the
    // window from freezing for a second. Longer texts are refused with a message.
    static constexpr qsizetype MaxLength = 1'000'000;

    // The raw text of the box's document as it will be stored.
    static QString toStored(const QString &boxText);
    // Stored text as the box is given it: CR LF, a lone CR and a lone LF each become one "\n",
    // which the box shows as a line break.
    static QString toBox(const QString &stored);
};
