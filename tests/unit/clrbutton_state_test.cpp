/*
 * Tests ClrButtonState, which turns mouse events into a normal, hover or pressed frame and reports
 * clicks. Also tests StripFrame, which returns the span of one of four frames in a strip of the
 * given width.
 */
#include "controls/clrbutton_state.h"

#include <gtest/gtest.h>

TEST(ClrButtonStateTest, HoverAsksForOneLeaveNotification) {
    ClrButtonState button;
    EXPECT_EQ(button.Frame(), ClrButtonState::kFrameNormal);
    // MouseMove returns true only on entering hover, when a leave notification is wanted. Further
    // moves while hovering return false.
    EXPECT_TRUE(button.MouseMove());
    EXPECT_EQ(button.Frame(), ClrButtonState::kFrameHover);
    EXPECT_FALSE(button.MouseMove());
    button.MouseLeave();
    EXPECT_EQ(button.Frame(), ClrButtonState::kFrameNormal);
    EXPECT_TRUE(button.MouseMove());
}

TEST(ClrButtonStateTest, PressAndReleaseOverTheButtonClicks) {
    ClrButtonState button;
    button.MouseMove();
    button.ButtonDown();
    EXPECT_EQ(button.Frame(), ClrButtonState::kFramePressed);
    EXPECT_TRUE(button.ButtonUp());
    EXPECT_EQ(button.Frame(), ClrButtonState::kFrameHover);
    EXPECT_FALSE(button.Pressed());
    // A second release without a press is no click.
    EXPECT_FALSE(button.ButtonUp());
}

TEST(ClrButtonStateTest, ReleaseWithoutPressIsNoClick) {
    ClrButtonState button;
    button.MouseMove();
    EXPECT_FALSE(button.ButtonUp());
    EXPECT_EQ(button.Frame(), ClrButtonState::kFrameHover);
}

TEST(ClrButtonStateTest, PressStaysPendingAfterReleaseOutside) {
    ClrButtonState button;
    button.MouseMove();
    button.ButtonDown();
    button.MouseLeave(); // released outside: not seen
    EXPECT_EQ(button.Frame(), ClrButtonState::kFrameNormal);
    // The press survives leaving, so moving back in and releasing still counts as a click.
    EXPECT_TRUE(button.Pressed());

    EXPECT_TRUE(button.MouseMove()); // back in
    EXPECT_EQ(button.Frame(), ClrButtonState::kFrameHover);
    EXPECT_TRUE(button.ButtonUp());
    EXPECT_EQ(button.Frame(), ClrButtonState::kFrameHover);
}

TEST(ClrButtonStateTest, FramesAreQuartersOfTheStrip) {
    // Each expected start equals frame * width / 4 rounded down, and each span reaches the next
    // start. Width 10 gives starts 0, 2, 5, 7 and widths 2, 3, 2, 3.
    struct Case {
        int width, frame;
        StripFrameSpan expected;
    } cases[] = {
        {184, 0, {0, 46}},
        {184, 1, {46, 46}},
        {184, 2, {92, 46}},
        {184, 3, {138, 46}},
        // Widths that do not divide by four spread the remainder.
        {10, 0, {0, 2}},
        {10, 1, {2, 3}},
        {10, 2, {5, 2}},
        {10, 3, {7, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " frame " << c.frame);
        EXPECT_EQ(StripFrame(c.width, c.frame), c.expected);
    }
}
