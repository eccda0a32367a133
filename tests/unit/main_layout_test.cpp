/*
 * Checks the main window's layout arithmetic as plain rectangles. It covers the column of page
 * buttons and hit-testing on it, the page area, icon and label placement, label breaking, and the
 * header, footer and caption-button rectangles for a given client area. Results are compared as
 * exact coordinates, so a change to any margin or size shows up here.
 */
#include "app/main_layout.h"

#include <gtest/gtest.h>

TEST(MainLayoutTest, PageButtonsShareTheBarBelowTheHeader) {
    // With height 600 each button is (600 - 108) / 6 = 82 high, and the next one starts 84 further
    // down, leaving a 2-pixel gap.
    const PageButtonRects buttons = LayOutPageButtons(600);
    const int tops[] = {60, 144, 228, 312, 396, 480};
    for (int k = 0; k < kPageCount; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(buttons[k], (LayoutRect{20, tops[k], 172, tops[k] + 82}));
    }
}

TEST(MainLayoutTest, ButtonHeightRoundsDown) {
    // (605 - 108) / 6 = 82.8
    const PageButtonRects buttons = LayOutPageButtons(605);
    EXPECT_EQ(buttons[0].Height(), 82);
    EXPECT_EQ(buttons[5].top, 480);
}

// Right and bottom edges are outside a button: button 0 covers y 60 to 141, so 142 is the gap and
// x 172 is already beside the bar.
TEST(MainLayoutTest, PressFindsTheButtonUnderIt) {
    const PageButtonRects buttons = LayOutPageButtons(600);
    struct Case {
        int x, y, expected;
    } cases[] = {
        {20, 60, 0},    {171, 141, 0}, // corners of the first button
        {100, 142, -1},                // the gap between two buttons
        {100, 144, 1},  {100, 250, 2},  {100, 350, 3},
        {100, 400, 4},  {100, 561, 5},  {100, 562, -1}, // below the last one
        {19, 100, -1},  {172, 100, -1},                 // beside the bar
        {100, 59, -1},                                  // above it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(PageButtonAt(buttons, c.x, c.y), c.expected);
    }
}

TEST(MainLayoutTest, PagesFillTheClientAreaBesideTheBarBetweenTheBands) {
    EXPECT_EQ(PageRect({0, 0, 1011, 672}), (LayoutRect{200, 80, 1011, 592}));
}

TEST(MainLayoutTest, IconIsCentredAtTheButtonTopAndTheLabelBelowIt) {
    const LayoutRect button{20, 144, 172, 226};
    // The 50-pixel icon is centred on x 96, midway between 20 and 172, and starts 5 below the
    // button top. The label runs from 58 below the top to the button's bottom.
    EXPECT_EQ(PageIconRect(button), (LayoutRect{71, 149, 121, 199}));
    EXPECT_EQ(PageLabelRect(button), (LayoutRect{20, 202, 172, 226}));
    EXPECT_EQ(CentredLabelRect(PageLabelRect(button), 60), (LayoutRect{66, 202, 126, 226}));
}

TEST(MainLayoutTest, LabelLinesAreTheWidthRatioRoundedUp) {
    EXPECT_EQ(LabelLineCount(152, 152), 1);
    EXPECT_EQ(LabelLineCount(40, 152), 1);
    EXPECT_EQ(LabelLineCount(153, 152), 2);
    EXPECT_EQ(LabelLineCount(304, 152), 2);
    EXPECT_EQ(LabelLineCount(305, 152), 3);
    EXPECT_EQ(LabelLineCount(100, 0), 1);
}

TEST(MainLayoutTest, LongLabelIsCutIntoEqualPiecesWithTheRestOnTheLastLine) {
    // Each piece is the length divided by the line count, rounded down, and the last piece takes
    // the rest. 18 characters over 3 lines give 6, 6 and 6; 7 over 3 give 2, 2 and 3.
    EXPECT_EQ(BreakLabel(L"Aktualisierung", 2), L"Aktuali\r\nsierung");
    EXPECT_EQ(BreakLabel(L"Rechercher un code", 3), L"Recher\r\ncher u\r\nn code");
    EXPECT_EQ(BreakLabel(L"abcdefg", 3), L"ab\r\ncd\r\nefg");
    EXPECT_EQ(BreakLabel(L"Manual", 1), L"Manual");
}

TEST(MainLayoutTest, LabelIsNeverCutIntoEmptyPieces) {
    // Two characters over five lines would give pieces of zero, so each piece takes at least one
    // character and only two lines result.
    EXPECT_EQ(BreakLabel(L"Wm", 5), L"W\r\nm");
    EXPECT_EQ(BreakLabel(L"", 3), L"");
}

TEST(MainLayoutTest, BottomLineAndIconFollowTheClientSize) {
    EXPECT_EQ(DeviceStateRect(1011, 672), (LayoutRect{225, 614, 1151, 639}));
    EXPECT_EQ(DeviceIconPosition(672), (LayoutPoint{200, 612}));
    EXPECT_EQ(FooterBandRect({0, 0, 1011, 672}, 20), (LayoutRect{0, 652, 1011, 672}));
}

TEST(MainLayoutTest, HeaderBandCarriesTheVersionText) {
    const LayoutRect client{0, 0, 1011, 672};
    EXPECT_EQ(HeaderBandRect(client), (LayoutRect{0, 0, 1011, 40}));
    EXPECT_EQ(VersionTextRect(client), (LayoutRect{195, 15, 1011, 30}));
}

TEST(MainLayoutTest, CaptionButtonsSitInTheTopRightCorner) {
    // The close button is 47 by 37 at the right edge. Minimize is 33 wide and ends where close
    // begins.
    const LayoutRect close = CloseButtonRect({0, 0, 1011, 672});
    EXPECT_EQ(close, (LayoutRect{964, 2, 1011, 39}));
    EXPECT_EQ(MinimizeButtonRect(close), (LayoutRect{931, 2, 964, 39}));
    EXPECT_EQ(close.Width(), 47);
    EXPECT_EQ(close.Height(), 37);
}
