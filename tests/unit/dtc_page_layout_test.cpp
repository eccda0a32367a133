/*
 * Tests the pure layout helpers of the trouble-code page. LayOutDtcPage puts a code box above the
 * list. DtcColumnWidth sizes a column from its heading width. DtcRowRevealingTop picks the row to
 * scroll into view so that a found row ends up at the top.
 */
#include <gtest/gtest.h>

#include "dtc/dtc_page_layout.h"

namespace {

TEST(DtcPageLayoutTest, BoxOnTopListBelowBothShortOfTheRightEdge) {
    // An 820 by 440 page gives both parts a right edge at 800, 20 short of the page; the box is 30
    // high, and the list runs from 50 to the bottom.
    const CDtcPageLayout layout = LayOutDtcPage(820, 440);
    EXPECT_EQ(layout.codeBox, (LayoutRect{0, 0, 800, 30}));
    EXPECT_EQ(layout.list, (LayoutRect{0, 50, 800, 440}));
}

TEST(DtcPageLayoutTest, TinyPageGivesEmptyNotNegativeSizes) {
    // On a 10 by 20 page the widths stop at zero, and the list's bottom stops at its top, 50,
    // instead of rising above it.
    const CDtcPageLayout layout = LayOutDtcPage(10, 20);
    EXPECT_EQ(layout.codeBox.Width(), 0);
    EXPECT_EQ(layout.list, (LayoutRect{0, 50, 0, 50}));
}

TEST(DtcPageLayoutTest, ColumnsFitTheirHeadingButKeepTheirMinimum) {
    struct Case {
        int column, heading, width;
    } const cases[] = {
        {0, 30, 100}, {0, 80, 100},  {0, 81, 101},  {0, 200, 220},
        {1, 60, 700}, {1, 680, 700}, {1, 681, 701}, {1, 900, 920},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DtcColumnWidth(c.column, c.heading), c.width)
            << "column " << c.column << ", heading " << c.heading;
}

TEST(DtcPageLayoutTest, RowToRevealPutsTheRowOnTopUntilTheListEnds) {
    struct Case {
        int row, perPage, count, reveal;
    } const cases[] = {
        {0, 20, 9295, 19},      // first row
        {4000, 20, 9295, 4019}, // middle
        {9280, 20, 9295, 9294}, // too close to the end to reach the top
        {9294, 20, 9295, 9294}, // last row
        {5, 0, 9295, 5},        // a list too low for one whole row
        {2, 20, 3, 2},          // a short list
    };
    for (const Case& c : cases)
        EXPECT_EQ(DtcRowRevealingTop(c.row, c.perPage, c.count), c.reveal) << "row " << c.row;
}

} // namespace
