// Where a radio list box row puts its radio button and text, and its colours.
#pragma once

struct RadioRowRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

constexpr int kRadioSide = 25;

struct RadioRowLayout {
    RadioRowRect radio; // the radio button's square
    int textLeft = 0;   // where the text begins
};

// Row rectangle of an item, and the control's radio indent.
RadioRowLayout LayOutRadioRow(const RadioRowRect& row, int radioIndent);

struct RadioRgb {
    unsigned char red, green, blue;
    bool operator==(const RadioRgb&) const = default;
};

// Odd rows light grey, even rows white; the empty rows below continue it.
RadioRgb RadioRowColour(int row);
// Black for an enabled item, grey for a disabled one.
RadioRgb RadioTextColour(bool enabled);

// The empty rows to fill below the last item in the column of `item`: row
// positions [firstRow, lastRow) of that column, the row at position r
// coloured as item firstItem + r would be.
struct RadioEmptyRows {
    int firstRow = 0;
    int lastRow = 0;
    int firstItem = 0;
};
// rowsPerColumn: the rows the client area holds; multiColumn: whether items
// continue in further columns.
RadioEmptyRows RadioListEmptyRows(int item, int itemCount, int rowsPerColumn, bool multiColumn);
