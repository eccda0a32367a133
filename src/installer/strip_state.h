// The skinned progress strip's numbers: bounds, positions and step, the
// geometry of its bar and the cells that paint it.
#pragma once

#include <string>
#include <vector>

namespace installer {

class StripState {
  public:
    static constexpr int kLower = 0;
    static constexpr int kUpper = 220;

    // Returns the old step.
    int SetStep(int step);
    // Advances by one step; returns the previous position.
    int StepIt();
    // Returns the previous position.
    int SetPos(int position);

    int Position() const { return m_position; }
    int Step() const { return m_step; }
    // Percentage of the raw position, which is never clamped, as drawn.
    std::wstring PercentText() const;

  private:
    int Clamp(int position) const;

    int m_start = 0;
    int m_position = 0;
    int m_step = 1;
    int m_raw = 0;
};

// Bar geometry in a client area of the given width, with cells of width a.
struct StripGeometry {
    int right = 0; // R: where the right border cell goes
    int start = 0; // S: where the bar begins
    int end = 0;   // E: where the bar ends
    bool operator==(const StripGeometry&) const = default;
};

constexpr int kCellWidth = 10;

StripGeometry ComputeStripGeometry(int width, int position, int start = 0,
                                   int lower = StripState::kLower, int upper = StripState::kUpper);

// The nine cells of the skin picture.
enum StripCell {
    kLeftBorder = 0,
    kTrackBeforeBar = 1,
    kBarStart = 2,
    kBarCentre = 3,
    kBarBody = 4,
    kBarEnd = 5,
    kTrackAfterBar = 6,
    kEmptyTrack = 7,
    kRightBorder = 8,
};

struct PlacedCell {
    int x;
    StripCell cell;
    bool operator==(const PlacedCell&) const = default;
};

// The cells in painting order; a later cell covers an earlier one.
std::vector<PlacedCell> ComposeStrip(const StripGeometry& geometry);

} // namespace installer
