/*
 * Computes where a radio list box row puts its radio square and text, and which colours it uses.
 */
#include "controls/radiolist_draw.h"

RadioRowLayout LayOutRadioRow(const RadioRowRect& row, int radioIndent) {
    const int height = row.bottom - row.top;
    const int x0 = row.left + radioIndent;
    const int top = row.top + (height - kRadioSide) / 2;
    // Example: row top 0, height 40 and indent 4 give a radio square from (4, 7) to (29, 32) and
    // text from x = 34.
    return {{x0, top, x0 + kRadioSide, top + kRadioSide}, x0 + height - 10};
}

RadioRgb RadioRowColour(int row) {
    return row % 2 != 0 ? RadioRgb{240, 240, 240} : RadioRgb{255, 255, 255};
}

RadioRgb RadioTextColour(bool enabled) {
    return enabled ? RadioRgb{0, 0, 0} : RadioRgb{128, 128, 128};
}

RadioEmptyRows RadioListEmptyRows(int item, int itemCount, int rowsPerColumn, bool multiColumn) {
    if (rowsPerColumn <= 0)
        return {};
    // Example: 10 rows per column, 15 items, item 13: the column starts at 10 with 5 rows used, so
    // rows 5 to 9 are filled, coloured as items 15 to 19.
    const int columnStart = multiColumn ? item / rowsPerColumn * rowsPerColumn : 0;
    const int usedRows = itemCount - columnStart;
    if (usedRows >= rowsPerColumn)
        return {rowsPerColumn, rowsPerColumn, columnStart};
    return {usedRows, rowsPerColumn, columnStart};
}
