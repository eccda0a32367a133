#include "controls/prolist_bar.h"

BarColours BarColoursOfStyle(int style) {
    if (style == 1)
        return {{198, 198, 198}, {53, 213, 56}};
    return {{244, 174, 54}, {255, 0, 0}};
}

BarRect ProgressBarRect(const BarRect& cell) {
    const int left = cell.left + 2;
    return {left, cell.top + 1, left + kBarWidth, cell.bottom - 1};
}

BarRect ProgressFillRect(const BarRect& bar, int percent) {
    BarRect fill = bar;
    fill.right = bar.left + 2 * percent;
    return fill;
}

int IndentBlankCount(int blankWidth) {
    if (blankWidth <= 0)
        return 0;
    return (kBarWidth + blankWidth - 1) / blankWidth;
}
