// Which items of a radio list box can be chosen, and where the mouse and the
// navigation keys may take the selection without landing on a disabled item.
#pragma once

#include <array>

// Keys the radio list box treats itself; every other key keeps the list
// box's own handling.
enum class RadioListKey { PageUp, PageDown, Home, End, Left, Up, Right, Down, Other };

struct RadioListKeyAction {
    enum Kind {
        Default, // the list box's own handling
        Swallow, // nothing happens
        Select,  // select `item` directly
    };
    Kind kind = Default;
    int item = -1;
};

// Geometry of the list box at the time of a press.
struct RadioListGeometry {
    int itemHeight = 0;   // height of item 0
    int clientHeight = 0; // client area height
    int topIndex = 0;     // first visible item
    int columnWidth = 0;  // 0 for a single-column list
};

class CRadioListState {
  public:
    // Items are stored by index; later ones count as enabled.
    static constexpr int kMaxItems = 512;

    void DisableItem(int item);
    bool IsEnabled(int item) const;

    // columnStep: how far Left and Right move by default, which is one
    // column's rows in a multi-column list and 1 otherwise.
    RadioListKeyAction OnKey(RadioListKey key, int current, int count, int columnStep) const;

    // True when a press at (x, y) may select: on an existing, enabled item.
    bool AcceptsPress(const RadioListGeometry& geometry, int count, int x, int y) const;

  private:
    // First enabled item from `from` stepping by `step` while inside [0, count).
    int FindEnabled(int from, int step, int count) const;

    std::array<bool, kMaxItems> m_aDisabled{};
};

// Item index under a point of the client area, counted from item 0 (it may
// lie past the last item); -1 when the geometry has no rows.
int RadioListItemAt(const RadioListGeometry& geometry, int x, int y);

// Rows per column of a multi-column list (at least 1).
int RadioListRowsPerColumn(const RadioListGeometry& geometry);
