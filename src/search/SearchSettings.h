#pragma once

#include "search/TextFolding.h"

class ini;

// What finding entries keeps in the settings file, each in a section of its own: [search] kana
// ("True": hiragana and katakana match each other; off unless set) and [marks] show ("False":
// days with an entry carry no mark; on unless set). Values are "True" or "False", as the font's.
class SearchSettings {
public:
    explicit SearchSettings(const ini &settings)
        : settings_(settings)
    {
    }

    TextFolding::Kana kana() const;
    void setKana(TextFolding::Kana kana) const;

    bool marksShown() const;
    void setMarksShown(bool shown) const;

private:
    const ini &settings_;
};
