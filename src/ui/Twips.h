#pragma once

#include <QRect>

// Form layouts are given in twips, 15 to a pixel, rounded to the nearest pixel; Qt scales
// pixels for high-DPI screens.
constexpr int twips(int value)
{
    return (value + 7) / 15;
}

constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}
