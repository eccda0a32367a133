/*
 * Works out pixel widths for the package list's columns from their minimums, their headings and
 * the list's free room.
 */
#include "update/package_columns.h"

#include <algorithm>

int PackageColumnWidth(int minWidth, int headingWidth) {
    return std::max(minWidth, headingWidth + 20);
}

int ProgressColumnWidth(int width, int listClientWidth, int otherColumnsWidth) {
    // Example: a 250-pixel column in a 700-pixel list whose other columns take 370 pixels widens
    // to 330.
    return std::max(width, listClientWidth - otherColumnsWidth);
}
