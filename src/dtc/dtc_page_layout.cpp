/*
 * Pure geometry for the search page, worked out from constants, so the page's handlers only move
 * controls and size columns.
 */
#include "dtc/dtc_page_layout.h"

#include <algorithm>

namespace {
// Room kept free right of both controls.
constexpr int kRightMargin = 20;
constexpr int kCodeBoxHeight = 30;
constexpr int kListTop = 50;
constexpr int kHeadingPadding = 20;
constexpr int kMinCodeColumn = 100;
constexpr int kMinDescriptionColumn = 700;
} // namespace

CDtcPageLayout LayOutDtcPage(int cx, int cy) {
    CDtcPageLayout layout;
    const int right = std::max(cx - kRightMargin, 0);
    layout.codeBox = {0, 0, right, kCodeBoxHeight};
    // The list's bottom never rises above its top: a page 30 pixels high gives top and bottom 50.
    layout.list = {0, kListTop, right, std::max(cy, kListTop)};
    return layout;
}

int DtcColumnWidth(int nColumn, int nHeadingWidth) {
    const int minimum = nColumn == 0 ? kMinCodeColumn : kMinDescriptionColumn;
    return std::max(nHeadingWidth + kHeadingPadding, minimum);
}

int DtcRowRevealingTop(int nRow, int nRowsPerPage, int nRowCount) {
    // Example: row 10 with 20 rows per page and 100 rows reveals row 29; a page count of 0 counts
    // as 1.
    return std::min(nRow + std::max(nRowsPerPage, 1) - 1, nRowCount - 1);
}
