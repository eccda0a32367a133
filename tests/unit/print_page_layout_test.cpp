/*
 * Checks LayOutPrintPage, which places the report box and the three buttons for a given client
 * size.
 */
#include "print/print_page_layout.h"

#include <gtest/gtest.h>

TEST(PrintPageLayout, ButtonsShareTheWidthBelowTheBox) {
    const struct {
        int cx, cy;
        ControlPlace report, print, clear, copy;
    } cases[] = {
        {1080,
         560,
         {0, 0, 1060, 495},
         {150, 505, 160, 45},
         {460, 505, 160, 45},
         {770, 505, 160, 45}},
        {480, 200, {0, 0, 460, 135}, {0, 145, 160, 45}, {160, 145, 160, 45}, {320, 145, 160, 45}},
        // Below 480 pixels the gap is negative (integer division towards zero).
        {470, 200, {0, 0, 450, 135}, {-2, 145, 160, 45}, {156, 145, 160, 45}, {314, 145, 160, 45}},
    };
    // Buttons are 160 by 45 at y = cy - 55, with a gap of (cx - 480) / 4. So 1080 gives 150 and x
    // = 150, 460, 770, while 470 gives -10 / 4 = -2 and x = -2, 156, 314.
    for (const auto& t : cases) {
        const PrintPagePlaces places = LayOutPrintPage(t.cx, t.cy);
        EXPECT_EQ(places.report, t.report) << t.cx;
        EXPECT_EQ(places.print, t.print) << t.cx;
        EXPECT_EQ(places.clear, t.clear) << t.cx;
        EXPECT_EQ(places.copy, t.copy) << t.cx;
    }
}
