// Geometry of the trouble-code search page: where its two controls go, how
// wide the list's columns are, and which row to reveal to bring a row to the top.
#pragma once

#include "base/rect.h"

struct CDtcPageLayout {
    LayoutRect codeBox;
    LayoutRect list;
};

// Places of the code box and the list in a page of cx by cy pixels.
CDtcPageLayout LayOutDtcPage(int cx, int cy);

// Width of list column nColumn (0 code, 1 description) whose heading is
// nHeadingWidth pixels wide: room for the heading, never narrower than the
// column's minimum.
int DtcColumnWidth(int nColumn, int nHeadingWidth);

// The row to scroll into view after nRow so that nRow stands at the top of
// nRowsPerPage visible rows; near the end of the list, the last row.
int DtcRowRevealingTop(int nRow, int nRowsPerPage, int nRowCount);
