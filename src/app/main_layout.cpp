/*
 * Computes the main window's rectangles from the client size and fixed pixel constants. Page-bar
 * buttons are laid out once and then used for hit tests, and the icon, label and line-break
 * helpers place text inside one button.
 */
#include "app/main_layout.h"

#include <algorithm>

namespace {
constexpr int kBarLeft = 20;
constexpr int kBarRight = 172;
constexpr int kBarTop = 60;
// Space above and below the six buttons, and between two of them.
constexpr int kBarMargins = 108;
constexpr int kButtonGap = 2;

constexpr int kIconSize = 50;
constexpr int kIconTop = 5;
constexpr int kLabelGap = 3;

constexpr int kPageBarWidth = 200;
constexpr int kBandHeight = 80;
constexpr int kHeaderHeight = 40;
} // namespace

PageButtonRects LayOutPageButtons(int cy) {
    // The six buttons share what the margins leave: cy 600 gives (600 - 108) / 6 = 82 pixels each,
    // with tops at 60, 144, 228 and so on.
    const int height = (cy - kBarMargins) / kPageCount;
    PageButtonRects buttons;
    for (int k = 0; k < kPageCount; ++k) {
        const int top = kBarTop + k * (height + kButtonGap);
        buttons[k] = {kBarLeft, top, kBarRight, top + height};
    }
    return buttons;
}

int PageButtonAt(const PageButtonRects& buttons, int x, int y) {
    for (int k = 0; k < kPageCount; ++k) {
        if (buttons[k].Contains(x, y))
            return k;
    }
    return -1;
}

LayoutRect PageRect(const LayoutRect& client) {
    return {client.left + kPageBarWidth, client.top + kBandHeight, client.right,
            client.bottom - kBandHeight};
}

LayoutRect PageIconRect(const LayoutRect& button) {
    // A 152-pixel-wide button puts the 50-pixel icon at left + 51.
    const int left = button.left + (button.Width() - kIconSize) / 2;
    const int top = button.top + kIconTop;
    return {left, top, left + kIconSize, top + kIconSize};
}

LayoutRect PageLabelRect(const LayoutRect& button) {
    return {button.left, PageIconRect(button).bottom + kLabelGap, button.right, button.bottom};
}

LayoutRect CentredLabelRect(const LayoutRect& place, int labelWidth) {
    const int left = place.left + (place.Width() - labelWidth) / 2;
    return {left, place.top, left + labelWidth, place.bottom};
}

int LabelLineCount(int labelWidth, int placeWidth) {
    if (placeWidth <= 0 || labelWidth <= placeWidth)
        return 1;
    // Rounds up: a 250-pixel label in a 100-pixel place needs 3 lines.
    return (labelWidth + placeWidth - 1) / placeWidth;
}

std::wstring BreakLabel(const std::wstring& label, int lines) {
    // More lines than characters would leave empty pieces.
    const int count = std::min(lines, static_cast<int>(label.size()));
    if (count <= 1)
        return label;
    // Ten characters on 3 lines give pieces of 3, 3 and 4; the last piece takes the remainder.
    const size_t piece = label.size() / static_cast<size_t>(count);
    std::wstring broken;
    for (int k = 0; k < count - 1; ++k)
        broken += label.substr(k * piece, piece) + L"\r\n";
    broken += label.substr((count - 1) * piece);
    return broken;
}

LayoutRect DeviceStateRect(int cx, int cy) {
    constexpr int kLeft = 225;
    // Anchored 58 pixels above the bottom and 25 pixels high; the width follows cx.
    return {kLeft, cy - 58, kLeft + cx - 85, cy - 58 + 25};
}

LayoutPoint DeviceIconPosition(int cy) {
    return {200, cy - 60};
}

LayoutRect HeaderBandRect(const LayoutRect& client) {
    return {client.left, client.top, client.right, client.top + kHeaderHeight};
}

LayoutRect VersionTextRect(const LayoutRect& client) {
    // Fixed position on the header band; only the right edge follows the client width.
    return {195, 15, client.right, 30};
}

LayoutRect FooterBandRect(const LayoutRect& client, int bandHeight) {
    return {client.left, client.bottom - bandHeight, client.right, client.bottom};
}

LayoutRect CloseButtonRect(const LayoutRect& client) {
    return {client.right - 47, 2, client.right, 39};
}

LayoutRect MinimizeButtonRect(const LayoutRect& closeButton) {
    return {closeButton.left - 33, closeButton.top, closeButton.left, closeButton.bottom};
}
