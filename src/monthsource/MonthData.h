#pragma once

#include <QString>

#include <array>

// A colour as its red, green and blue bytes.
struct CellColour {
    quint8 red = 0;
    quint8 green = 0;
    quint8 blue = 0;

    friend bool operator==(const CellColour &, const CellColour &) = default;
};

// What the month data component gives for one month: for each of the 37 cells (cell k in row
// (k-1)/7, column (k-1)%7, Sunday first; day 1 in the cell of its weekday) a caption (the day
// number, or "" for a cell without a day), a tooltip and a text colour; and today's background.
struct MonthData {
    static constexpr int CellCount = 37;

    std::array<QString, CellCount> captions;
    std::array<QString, CellCount> tooltips;
    std::array<CellColour, CellCount> colours;
    CellColour today;
};
