/*
 * Tracks a button's hover and press state and picks its frame in a four-frame strip image.
 */
#include "controls/clrbutton_state.h"

namespace {
constexpr int kStripFrames = 4;
}

// Only the first move after MouseLeave returns true.
bool ClrButtonState::MouseMove() {
    if (!m_bTrackingNeeded)
        return false;
    m_bTrackingNeeded = false;
    m_nFrame = kFrameHover;
    return true;
}

void ClrButtonState::MouseLeave() {
    m_bTrackingNeeded = true;
    m_nFrame = kFrameNormal;
}

void ClrButtonState::ButtonDown() {
    m_bPressed = true;
    m_nFrame = kFramePressed;
}

bool ClrButtonState::ButtonUp() {
    if (!m_bPressed)
        return false;
    m_bPressed = false;
    m_nFrame = kFrameHover;
    return true;
}

StripFrameSpan StripFrame(int stripWidth, int frame) {
    // Integer division spreads the remainder: width 102 gives frames at 0, 25, 51 and 76, with
    // widths 25, 26, 25 and 26.
    const int left = frame * stripWidth / kStripFrames;
    const int right = (frame + 1) * stripWidth / kStripFrames;
    return {left, right - left};
}
