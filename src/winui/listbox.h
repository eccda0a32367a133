// Non-owning wrapper of a list box.
#pragma once

#include "winui/wnd.h"

#include <string>

class CListBox : public CWnd {
  public:
    // Returns the new item's zero-based index, which depends on sorting, or a negative error
    // value.
    int AddString(const std::wstring& text) const {
        return static_cast<int>(
            SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
    }
    // The value is stored with the item, for the caller to read back later.
    void SetItemData(int item, LPARAM data) const { SendMessage(LB_SETITEMDATA, item, data); }
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    // LB_ERR when no item is selected.
    int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
    void SetCurSel(int item) const { SendMessage(LB_SETCURSEL, static_cast<WPARAM>(item)); }
    int GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
    int GetItemHeight(int item) const {
        return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(item)));
    }
    void SetItemHeight(int item, int height) const {
        // The height goes in the low word of lParam.
        SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(item), MAKELPARAM(height, 0));
    }
    // Width in pixels of each column of a multi-column list box.
    void SetColumnWidth(int width) const { SendMessage(LB_SETCOLUMNWIDTH, width); }
    // Extent in pixels through which the list scrolls horizontally when it has a horizontal scroll
    // bar.
    void SetHorizontalExtent(int extent) const { SendMessage(LB_SETHORIZONTALEXTENT, extent); }
    std::wstring GetText(int item) const;
};
