// The five columns of the update page's package list.
#pragma once

#include <array>

#include "update/update_texts.h"

struct PackageColumn {
    TextNumber heading;
    int minWidth; // pixels
};

// Version, languages, release date, size, then progress bar and status
// (the column that the list draws its bars in).
constexpr std::array<PackageColumn, 5> kPackageColumns = {{
    {kTextColumnVersion, 70},
    {kTextColumnLanguages, 120},
    {kTextColumnDate, 100},
    {kTextColumnSize, 80},
    {kTextColumnProgress, 250},
}};

// Wide enough for the minimum and for the heading with 20 pixels to spare.
int PackageColumnWidth(int minWidth, int headingWidth);
// The progress column also takes the room the list has left after the other
// columns, so that the status text behind the bar can be read.
int ProgressColumnWidth(int width, int listClientWidth, int otherColumnsWidth);
