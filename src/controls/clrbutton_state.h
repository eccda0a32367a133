// The mouse states of a picture button and the frame of its image strip that
// each state shows. The button does not capture the mouse, so a release
// outside it is never seen: a press stays pending until a release over it.
#pragma once

class ClrButtonState {
  public:
    enum Frame { kFrameNormal = 0, kFrameHover = 1, kFramePressed = 2 };

    int Frame() const { return m_nFrame; }
    bool Pressed() const { return m_bPressed; }

    // True when the system must be asked for a leave notification: the first
    // move of a hover.
    bool MouseMove();
    void MouseLeave();
    void ButtonDown();
    // True when the release completes a click.
    bool ButtonUp();

  private:
    int m_nFrame = kFrameNormal;
    bool m_bTrackingNeeded = true;
    bool m_bPressed = false;
};

// Horizontal span of frame k of a strip of four equal frames.
struct StripFrameSpan {
    int left;
    int width;
    bool operator==(const StripFrameSpan&) const = default;
};
StripFrameSpan StripFrame(int stripWidth, int frame);
