/*
 * Keeps the strip's position within 0..220 and turns it into pixel geometry and a list of skin
 * cells to blit. The skinned bar calls ComputeStripGeometry with its client width and position,
 * then passes the result to ComposeStrip.
 */
#include "installer/strip_state.h"

#include <cstdio>

namespace installer {

int StripState::Clamp(int position) const {
    if (position > kUpper)
        position = kUpper;
    if (position < kLower)
        position = kLower;
    if (position < m_start)
        position = m_start;
    return position;
}

int StripState::SetStep(int step) {
    int old = m_step;
    m_step = step;
    return old;
}

int StripState::StepIt() {
    int previous = m_position;
    m_raw += m_step;
    m_position = Clamp(m_position + m_step);
    return previous;
}

int StripState::SetPos(int position) {
    int previous = m_position;
    m_raw = position;
    m_position = Clamp(position);
    return previous;
}

std::wstring StripState::PercentText() const {
    wchar_t text[32];
    // The raw value 110 gives 110*100/220 = 50, shown as "50%"; %.0f rounds to whole percent.
    std::swprintf(text, 32, L"%.0f%%", m_raw * 100.0 / kUpper);
    return text;
}

StripGeometry ComputeStripGeometry(int width, int position, int start, int lower, int upper) {
    const int a = kCellWidth;
    StripGeometry g;
    g.right = width - a;
    const int length = width - 2 * a;
    // Maps position into the span between the two border cells. Width 885 gives right 875 and
    // length 865, so position 110 gives end 10 + 95150/220 = 442.
    g.end = a + (position - lower) * length / (upper - lower);
    g.start = (start - lower) * length / (upper - lower);
    if (g.end > g.right)
        g.end = g.right;
    // Keeps start at most one cell before end, so the start and end cells do not overlap; position
    // 0 gives end 10 and start 0.
    if (g.end - a < g.start)
        g.start = g.end - a;
    return g;
}

std::vector<PlacedCell> ComposeStrip(const StripGeometry& g) {
    const int a = kCellWidth;
    std::vector<PlacedCell> cells;
    // Empty track above the bar end, bar body from the end down to the start,
    // empty track again below the start.
    for (int x = (g.end / a + 1) * a; x <= g.right; x += a)
        cells.push_back({x, kEmptyTrack});
    // Body cells sit on multiples of kCellWidth: an end of 442 walks 440, 430 and so on down to
    // the start.
    for (int x = g.end / a * a; x >= g.start; x -= a)
        cells.push_back({x, kBarBody});
    for (int x = (g.start - 1) / a * a; x >= a && x < g.start; x -= a)
        cells.push_back({x, kEmptyTrack});
    cells.push_back({(g.start + g.end) / 2, kBarCentre});
    if (g.start > a)
        cells.push_back({g.start - a, kTrackBeforeBar});
    if (g.end < g.right - a)
        cells.push_back({g.end + a, kTrackAfterBar});
    cells.push_back({0, kLeftBorder});
    cells.push_back({g.right, kRightBorder});
    cells.push_back({g.start, kBarStart});
    cells.push_back({g.end, kBarEnd});
    return cells;
}

} // namespace installer
