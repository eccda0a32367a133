/*
 * Computes the print page's control rectangles from the client size: a large report box on top and
 * a row of three equal buttons below it.
 */
#include "print/print_page_layout.h"

namespace {

constexpr int kButtonWidth = 160;
constexpr int kButtonHeight = 45;

} // namespace

PrintPagePlaces LayOutPrintPage(int cx, int cy) {
    // For cx = 640 the gap is (640 - 480) / 4 = 40, so the buttons start at x = 40, 240 and 440.
    const int gap = (cx - 3 * kButtonWidth) / 4;
    const int y = cy - 55;
    PrintPagePlaces places;
    places.report = {0, 0, cx - 20, cy - 65};
    places.print = {gap, y, kButtonWidth, kButtonHeight};
    places.clear = {2 * gap + kButtonWidth, y, kButtonWidth, kButtonHeight};
    places.copy = {3 * gap + 2 * kButtonWidth, y, kButtonWidth, kButtonHeight};
    return places;
}
