// The main window's six pages in page-bar order, and what each button of the
// page bar shows and says. Button k shows page k.
#pragma once

#include <array>
#include <optional>

enum PageIndex { kPageUpdate, kPagePrint, kPageSearch, kPageManual, kPageSettings, kPageAbout };
inline constexpr int kPageCount = 6;

struct PageButtonInfo {
    unsigned char label;                     // text number of the label
    int icon;                                // PNG resource of the icon
    std::optional<unsigned char> statusText; // status line once the page is chosen
};

inline constexpr std::array<PageButtonInfo, kPageCount> kPageButtons{{
    {0x01, 135, 0x2B}, // update
    {0x10, 209, {}},   // print
    {0x02, 136, 0x2C}, // trouble-code search
    {0x03, 137, 0x2D}, // manual
    {0x04, 138, 0x2E}, // settings
    {0x54, 310, 0x2E}, // about
}};
