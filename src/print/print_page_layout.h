// Where the print page puts its edit box and three buttons for a client size.
#pragma once

struct ControlPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ControlPlace&) const = default;
};

struct PrintPagePlaces {
    ControlPlace report;
    ControlPlace print;
    ControlPlace clear;
    ControlPlace copy;
};

// The box fills the page but for 20 pixels at the right and 65 at the bottom;
// the 160 x 45 buttons share the width below it in four equal gaps (negative
// below 480 pixels, which starts the print button left of the page).
PrintPagePlaces LayOutPrintPage(int cx, int cy);
