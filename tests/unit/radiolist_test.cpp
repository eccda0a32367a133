/*
 * Checks the radio list's keyboard moves, hit testing and drawing figures. CRadioListState keeps
 * an enabled flag per item. For each key, OnKey answers with Select and an item when it must step
 * over disabled items, Default when the list box's own handling is right, or Swallow when the key
 * must do nothing. RadioListItemAt turns a point into an item index from a RadioListGeometry, and
 * AcceptsPress adds the item count and the enabled flags to that. The drawing helpers place the
 * radio circle and text, pick alternating row colours and find the empty rows left below the last
 * item.
 */
#include "controls/radiolist_draw.h"
#include "controls/radiolist_state.h"

#include <gtest/gtest.h>

namespace {

using Kind = RadioListKeyAction::Kind;

// One key press: the items to disable, the current item and the column step (rows per column, or 1
// for a single column), with the expected action and, for Select only, the expected item.
struct KeyCase {
    const char* name;
    std::initializer_list<int> disabled;
    RadioListKey key;
    int current;
    int columnStep;
    Kind kind;
    int item;
};

// Eleven items, as in the language list.
constexpr int kCount = 11;

TEST(RadioListKeys, SkipDisabledItemsOrKeepTheListBoxHandling) {
    const KeyCase cases[] = {
        {"down over a disabled item", {4}, RadioListKey::Down, 3, 1, Kind::Select, 5},
        {"up over a disabled item", {4}, RadioListKey::Up, 5, 1, Kind::Select, 3},
        {"down onto an enabled item", {4}, RadioListKey::Down, 4 - 2, 1, Kind::Default, -1},
        {"down past the end", {}, RadioListKey::Down, 10, 1, Kind::Default, -1},
        {"up from the first item", {}, RadioListKey::Up, 0, 1, Kind::Default, -1},
        {"down with only disabled items after",
         {9, 10},
         RadioListKey::Down,
         8,
         1,
         Kind::Swallow,
         -1},
        {"up with only disabled items before", {0, 1}, RadioListKey::Up, 2, 1, Kind::Swallow, -1},
        {"end onto the last enabled item", {9, 10}, RadioListKey::End, 2, 1, Kind::Select, 8},
        {"end with the last item enabled", {4}, RadioListKey::End, 2, 1, Kind::Default, -1},
        {"home onto the first enabled item", {0, 1}, RadioListKey::Home, 5, 1, Kind::Select, 2},
        {"home with item 0 enabled", {4}, RadioListKey::Home, 5, 1, Kind::Default, -1},
        {"page down", {}, RadioListKey::PageDown, 5, 1, Kind::Swallow, -1},
        {"page up", {}, RadioListKey::PageUp, 5, 1, Kind::Swallow, -1},
        {"other keys", {4}, RadioListKey::Other, 3, 1, Kind::Default, -1},
        // Two columns of six rows: Left and Right jump a column.
        {"left onto a disabled item a column away",
         {4},
         RadioListKey::Left,
         10,
         6,
         Kind::Select,
         3},
        {"right onto a disabled item a column away",
         {7},
         RadioListKey::Right,
         1,
         6,
         Kind::Select,
         8},
        {"left onto an enabled item", {4}, RadioListKey::Left, 9, 6, Kind::Default, -1},
        {"right past the last column", {}, RadioListKey::Right, 6, 6, Kind::Default, -1},
    };
    // A fresh state for each case, so disabled items never carry over from one case to the next.
    for (const KeyCase& test : cases) {
        CRadioListState state;
        for (int item : test.disabled)
            state.DisableItem(item);
        const RadioListKeyAction action =
            state.OnKey(test.key, test.current, kCount, test.columnStep);
        EXPECT_EQ(action.kind, test.kind) << test.name;
        // The item is compared only for Select, since the other kinds carry -1 in the table.
        if (test.kind == Kind::Select) {
            EXPECT_EQ(action.item, test.item) << test.name;
        }
    }
}

// Flags exist for items 0 to 511 only. Disabling 512 or -1 changes nothing, and both still read as
// enabled.
TEST(RadioListKeys, EnabledFlagsCoverTheFirst512Items) {
    CRadioListState state;
    state.DisableItem(511);
    state.DisableItem(512);
    state.DisableItem(-1);
    EXPECT_FALSE(state.IsEnabled(511));
    EXPECT_TRUE(state.IsEnabled(512));
    EXPECT_TRUE(state.IsEnabled(-1));
}

// For a single column, the point (5, 125) lies in row 125 / 60 = 2, and adding the top index 2
// gives item 4. With two columns, (299, 250) lies in column 1 and row 4, giving 6 + 4 = 10.
// Scrolled to top index 6, (160, 61) gives 6 + 6 + 1 = 13.
TEST(RadioListHitTest, SingleAndTwoColumns) {
    const RadioListGeometry single{60, 400, 2, 0};
    EXPECT_EQ(RadioListItemAt(single, 300, 0), 2);
    EXPECT_EQ(RadioListItemAt(single, 5, 125), 4);

    // 400 / 60 = 6 rows per column, columns 150 wide.
    const RadioListGeometry twoColumns{60, 400, 0, 150};
    EXPECT_EQ(RadioListItemAt(twoColumns, 10, 250), 4);
    EXPECT_EQ(RadioListItemAt(twoColumns, 160, 0), 6);
    EXPECT_EQ(RadioListItemAt(twoColumns, 299, 250), 10);
    // Scrolled by one column: the top index counts whole columns.
    const RadioListGeometry scrolled{60, 400, 6, 150};
    EXPECT_EQ(RadioListItemAt(scrolled, 10, 0), 6);
    EXPECT_EQ(RadioListItemAt(scrolled, 160, 61), 13);

    // A row height of 0 gives -1 rather than an item.
    EXPECT_EQ(RadioListItemAt({0, 400, 0, 0}, 10, 10), -1);
}

// A press is refused when it hits a disabled item or an index at or beyond the count. Here (160,
// 330) is column 1, row 5, which is item 11 of 11.
TEST(RadioListHitTest, PressesOnDisabledOrMissingItemsAreRefused) {
    CRadioListState state;
    state.DisableItem(4);
    const RadioListGeometry twoColumns{60, 400, 0, 150};
    EXPECT_TRUE(state.AcceptsPress(twoColumns, kCount, 10, 190));   // item 3
    EXPECT_FALSE(state.AcceptsPress(twoColumns, kCount, 10, 250));  // item 4, disabled
    EXPECT_FALSE(state.AcceptsPress(twoColumns, kCount, 160, 330)); // item 11, past the end
    EXPECT_FALSE(state.AcceptsPress(twoColumns, 0, 10, 10));        // empty list
}

// In a 300-by-60 row with 20 as the second argument, the 25-pixel radio starts at x = 20 and sits
// at 17 to 42, which centres it in the 60-pixel height. The text starts at 70, 25 pixels past the
// radio.
TEST(RadioListDrawing, RadioAndTextPlaces) {
    const RadioRowLayout layout = LayOutRadioRow({0, 0, 300, 60}, 20);
    EXPECT_EQ(layout.radio.left, 20);
    EXPECT_EQ(layout.radio.right, 45);
    EXPECT_EQ(layout.radio.top, 17);
    EXPECT_EQ(layout.radio.bottom, 42);
    EXPECT_EQ(layout.textLeft, 70);
}

// Odd rows are light grey and even rows white. Text drawn with false comes out mid grey.
TEST(RadioListDrawing, AlternatingRowsDownToTheBottom) {
    EXPECT_EQ(RadioRowColour(1), (RadioRgb{240, 240, 240}));
    EXPECT_EQ(RadioRowColour(2), (RadioRgb{255, 255, 255}));
    EXPECT_EQ(RadioTextColour(false), (RadioRgb{128, 128, 128}));

    // One column of 6 rows holding 3 items: rows 3 to 5 are filled, coloured
    // as items 3 to 5 would be.
    const RadioEmptyRows single = RadioListEmptyRows(1, 3, 6, false);
    EXPECT_EQ(single.firstRow, 3);
    EXPECT_EQ(single.lastRow, 6);
    EXPECT_EQ(single.firstItem, 0);
    // Two columns of 7 rows holding 11 items: the second column (items 7 to
    // 10) has three empty rows, coloured on from item 11.
    const RadioEmptyRows second = RadioListEmptyRows(9, 11, 7, true);
    EXPECT_EQ(second.firstRow, 4);
    EXPECT_EQ(second.lastRow, 7);
    EXPECT_EQ(second.firstItem, 7);
    // An item from the first column, which uses all seven of its rows, gives an empty range.
    const RadioEmptyRows first = RadioListEmptyRows(2, 11, 7, true);
    EXPECT_EQ(first.firstRow, first.lastRow);
}

} // namespace
