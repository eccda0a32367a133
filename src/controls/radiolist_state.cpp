/*
 * Tracks disabled items and decides, for keys and presses, whether the list box may handle them,
 * must drop them or must select another item instead. OnKey returns an action that the window part
 * carries out. AcceptsPress maps a point to an item through RadioListItemAt.
 */
#include "controls/radiolist_state.h"

#include <cstddef>

void CRadioListState::DisableItem(int item) {
    // Indices outside [0, 512) are ignored and so stay enabled.
    if (item >= 0 && item < kMaxItems)
        m_aDisabled[static_cast<std::size_t>(item)] = true;
}

bool CRadioListState::IsEnabled(int item) const {
    if (item < 0 || item >= kMaxItems)
        return true;
    return !m_aDisabled[static_cast<std::size_t>(item)];
}

int CRadioListState::FindEnabled(int from, int step, int count) const {
    // Stops at the first index outside the range; returns -1 when every item along the way is
    // disabled.
    for (int item = from; item >= 0 && item < count; item += step)
        if (IsEnabled(item))
            return item;
    return -1;
}

RadioListKeyAction CRadioListState::OnKey(RadioListKey key, int current, int count,
                                          int columnStep) const {
    const auto selectOrSwallow = [](int item) {
        return item < 0 ? RadioListKeyAction{RadioListKeyAction::Swallow}
                        : RadioListKeyAction{RadioListKeyAction::Select, item};
    };
    // Where the list box's own handling would go, and where to search from
    // when that item is disabled.
    const auto move = [&](int target, int step) {
        // A target outside the list, or an enabled one, keeps the default move. Example: current
        // 3, Up, items 2 and 1 disabled, item 0 enabled: the search from 1 downward selects 0;
        // with 0 disabled too, the key is swallowed.
        if (target < 0 || target >= count || IsEnabled(target))
            return RadioListKeyAction{};
        return selectOrSwallow(FindEnabled(target + step, step, count));
    };
    const int across = columnStep > 0 ? columnStep : 1;

    switch (key) {
    case RadioListKey::PageUp:
    case RadioListKey::PageDown:
        return {RadioListKeyAction::Swallow};
    case RadioListKey::Home:
        if (IsEnabled(0))
            return {};
        return selectOrSwallow(FindEnabled(1, 1, count));
    case RadioListKey::End:
        // With no items, count - 1 is -1, which counts as enabled, so the list box handles End
        // itself.
        if (IsEnabled(count - 1))
            return {};
        return selectOrSwallow(FindEnabled(count - 2, -1, count));
    case RadioListKey::Up:
        return move(current - 1, -1);
    case RadioListKey::Down:
        return move(current + 1, 1);
    // In a multi-column list the list box moves these by a whole column.
    case RadioListKey::Left:
        // The fallback search steps by one item, not by a column.
        return move(current - across, -1);
    case RadioListKey::Right:
        return move(current + across, 1);
    case RadioListKey::Other:
        break;
    }
    return {};
}

int RadioListRowsPerColumn(const RadioListGeometry& geometry) {
    if (geometry.itemHeight <= 0)
        return 1;
    const int rows = geometry.clientHeight / geometry.itemHeight;
    return rows > 0 ? rows : 1;
}

int RadioListItemAt(const RadioListGeometry& geometry, int x, int y) {
    if (geometry.itemHeight <= 0 || x < 0 || y < 0)
        return -1;
    const int row = y / geometry.itemHeight;
    if (geometry.columnWidth == 0)
        return row + geometry.topIndex;
    const int rows = RadioListRowsPerColumn(geometry);
    // Example: item height 20 and client height 200 give 10 rows; with top index 20, column width
    // 100 and point (150, 45), row 2 + (2 + 1) * 10 = item 32.
    return row + (geometry.topIndex / rows + x / geometry.columnWidth) * rows;
}

bool CRadioListState::AcceptsPress(const RadioListGeometry& geometry, int count, int x,
                                   int y) const {
    const int item = RadioListItemAt(geometry, x, y);
    // A press below the last item fails here as well.
    return item >= 0 && item < count && IsEnabled(item);
}
