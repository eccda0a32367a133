/*
 * Computes the geometry and colours of the package list's progress bar.
 */
#include "controls/prolist_bar.h"

BarColours BarColoursOfStyle(int style) {
    if (style == 1)
        return {{198, 198, 198}, {53, 213, 56}};
    return {{244, 174, 54}, {255, 0, 0}};
}

LayoutRect ProgressBarRect(const LayoutRect& cell) {
    const int left = cell.left + 2;
    return {left, cell.top + 1, left + kBarWidth, cell.bottom - 1};
}

LayoutRect ProgressFillRect(const LayoutRect& bar, int percent) {
    LayoutRect fill = bar;
    // At 2 pixels per percent, 100 fills all 200 pixels; 50 ends 100 pixels from the bar's left.
    fill.right = bar.left + 2 * percent;
    return fill;
}

int IndentBlankCount(int blankWidth) {
    if (blankWidth <= 0)
        return 0;
    // Rounds up: 6-pixel blanks give (200 + 5) / 6 = 34 blanks, covering 204 pixels.
    return (kBarWidth + blankWidth - 1) / blankWidth;
}
