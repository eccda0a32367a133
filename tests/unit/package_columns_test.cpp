#include "update/package_columns.h"

#include <gtest/gtest.h>

TEST(PackageColumns, WidthIsTheMinimumOrTheHeadingWithRoomToSpare) {
    EXPECT_EQ(PackageColumnWidth(70, 40), 70);
    EXPECT_EQ(PackageColumnWidth(70, 60), 80);
}

TEST(PackageColumns, ProgressColumnTakesTheRestOfTheListButNeverShrinks) {
    struct Case {
        int width, listWidth, others, expected;
    } cases[] = {
        {250, 791, 370, 421}, // room left: the status text gets it
        {250, 600, 370, 250}, // narrow list: keeps its own width
        {250, 0, 370, 250},   // list not laid out yet
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgressColumnWidth(c.width, c.listWidth, c.others), c.expected) << c.listWidth;
}
