// Geometry of the main window: the page bar, the page rectangle, the bands,
// the device icon and the caption buttons, all in client pixels.
#pragma once

#include "app/page_bar.h"
#include "base/rect.h"

#include <array>
#include <string>

using PageButtonRects = std::array<LayoutRect, kPageCount>;

// Button k of the page bar, top to bottom, for a client area cy pixels high.
PageButtonRects LayOutPageButtons(int cy);
// The button under the point, or -1.
int PageButtonAt(const PageButtonRects& buttons, int x, int y);

// Where the pages are shown.
LayoutRect PageRect(const LayoutRect& client);

// Inside a page button: the 50 x 50 icon, and the place below it for the label.
LayoutRect PageIconRect(const LayoutRect& button);
LayoutRect PageLabelRect(const LayoutRect& button);
// A one-line label of labelWidth pixels, centred in its place.
LayoutRect CentredLabelRect(const LayoutRect& place, int labelWidth);
// How many lines a label of labelWidth pixels needs in a place placeWidth wide.
int LabelLineCount(int labelWidth, int placeWidth);
// The label cut into that many pieces of equal character count (the last
// takes the rest), joined by line breaks.
std::wstring BreakLabel(const std::wstring& label, int lines);

// Bottom of the window: the device-state line and the device icon beside it.
LayoutRect DeviceStateRect(int cx, int cy);
LayoutPoint DeviceIconPosition(int cy);
constexpr int kDeviceIconSide = 24;

// Header band across the top, version text on it, footer band at the bottom.
LayoutRect HeaderBandRect(const LayoutRect& client);
LayoutRect VersionTextRect(const LayoutRect& client);
LayoutRect FooterBandRect(const LayoutRect& client, int bandHeight);

// Caption buttons at the top right: close in the corner, minimise beside it.
LayoutRect CloseButtonRect(const LayoutRect& client);
LayoutRect MinimizeButtonRect(const LayoutRect& closeButton);
