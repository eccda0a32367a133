/*
 * Checks the pure helpers of the progress-bar column: colours for each row style, where the bar
 * and its fill sit in a cell, and how many blanks indent text past the bar.
 */
#include "controls/prolist_bar.h"

#include <gtest/gtest.h>

TEST(ProListBar, ColoursFollowTheRowStyle) {
    EXPECT_EQ(BarColoursOfStyle(0).back, (BarColour{244, 174, 54}));
    EXPECT_EQ(BarColoursOfStyle(0).progress, (BarColour{255, 0, 0}));
    EXPECT_EQ(BarColoursOfStyle(1).back, (BarColour{198, 198, 198}));
    EXPECT_EQ(BarColoursOfStyle(1).progress, (BarColour{53, 213, 56}));
}

// The bar is inset 2 on the left and 1 at top and bottom, and is 200 wide: 480 + 2 = 482 and 482 +
// 200 = 682.
TEST(ProListBar, BarSitsInsideTheCell) {
    const LayoutRect cell{480, 40, 730, 62};
    EXPECT_EQ(ProgressBarRect(cell), (LayoutRect{482, 41, 682, 61}));
}

// The fill ends at left + 2 * percent, so 37 percent gives 482 + 74 = 556.
TEST(ProListBar, FillIsTwoPixelsPerPercent) {
    const LayoutRect bar{482, 41, 682, 61};
    struct Case {
        int percent;
        int right;
    };
    for (const Case& c :
         {Case{0, 482}, Case{1, 484}, Case{37, 556}, Case{99, 680}, Case{100, 682}}) {
        const LayoutRect fill = ProgressFillRect(bar, c.percent);
        EXPECT_EQ(fill, (LayoutRect{482, 41, c.right, 61})) << c.percent;
    }
}

// Counts are 200 divided by the width, rounded up: width 3 gives 67, since 66 * 3 = 198 falls
// short. A width of zero or less gives 0.
TEST(ProListBar, IndentCoversTheWholeBar) {
    struct Case {
        int blankWidth;
        int blanks;
    };
    for (const Case& c : {Case{1, 200}, Case{3, 67}, Case{4, 50}, Case{7, 29}, Case{200, 1},
                          Case{250, 1}, Case{0, 0}, Case{-5, 0}}) {
        const int blanks = IndentBlankCount(c.blankWidth);
        EXPECT_EQ(blanks, c.blanks) << c.blankWidth;
        if (c.blankWidth > 0) {
            EXPECT_GE(blanks * c.blankWidth, kBarWidth) << c.blankWidth;
        }
    }
}
