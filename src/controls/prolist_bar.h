// The progress bar that the package list draws in column 4 of a row, and the
// blanks that keep the row's status text clear of it.
#pragma once

#include "base/rect.h"

#include <cstdint>

struct BarColour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;

    bool operator==(const BarColour&) const = default;
};

struct BarColours {
    BarColour back;     // the whole bar
    BarColour progress; // its filled part
};

constexpr int kBarWidth = 200;
// The column whose cells show the bar and, behind it, the status text.
constexpr int kBarColumn = 4;

// Style 1 marks a row whose transfer has started: grey with green. Every
// other style is orange with red.
BarColours BarColoursOfStyle(int style);

// The bar inside the bounds of the cell: 2 pixels in from the left, 200
// wide, 1 pixel short of the cell at the top and at the bottom.
LayoutRect ProgressBarRect(const LayoutRect& cell);

// The filled part of the bar: 2 pixels per percent.
LayoutRect ProgressFillRect(const LayoutRect& bar, int percent);

// How many blanks of blankWidth pixels cover the bar; 0 when the width is
// unknown (not positive).
int IndentBlankCount(int blankWidth);
