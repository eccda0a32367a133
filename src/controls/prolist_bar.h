// The progress bar that the package list draws in column 4 of a row, and the
// blanks that keep the row's status text clear of it.
#pragma once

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

struct BarRect {
    int left;
    int top;
    int right;
    int bottom;

    bool operator==(const BarRect&) const = default;
};

constexpr int kBarWidth = 200;
// The column whose cells show the bar and, behind it, the status text.
constexpr int kBarColumn = 4;

// Style 1 marks a row whose transfer has started: grey with green. Every
// other style is orange with red.
BarColours BarColoursOfStyle(int style);

// The bar inside the bounds of the cell: 2 pixels in from the left, 200
// wide, 1 pixel short of the cell at the top and at the bottom.
BarRect ProgressBarRect(const BarRect& cell);

// The filled part of the bar: 2 pixels per percent.
BarRect ProgressFillRect(const BarRect& bar, int percent);

// How many blanks of blankWidth pixels cover the bar; 0 when the width is
// unknown (not positive).
int IndentBlankCount(int blankWidth);
