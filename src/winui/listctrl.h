// Non-owning wrapper of a list-view control in report mode.
#pragma once

#include "winui/wnd.h"

#include <string>

class CListCtrl : public CWnd {
  public:
    DWORD SetExtendedStyle(DWORD style) const {
        // Returns the extended style the control had before.
        return static_cast<DWORD>(ListView_SetExtendedListViewStyle(m_hWnd, style));
    }
    bool SetColumnWidth(int column, int width) const {
        return ListView_SetColumnWidth(m_hWnd, column, width) != FALSE;
    }
    // LVCF_SUBITEM ties the column to the subitem of the same index; returns the new column's
    // index, or -1.
    int InsertColumn(int column, const std::wstring& heading, int format, int width) const {
        LVCOLUMNW col{};
        col.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        col.fmt = format;
        col.cx = width;
        // The text is only read for the insert, so the const_cast does not let the control write
        // to heading.
        col.pszText = const_cast<wchar_t*>(heading.c_str());
        col.iSubItem = column;
        return ListView_InsertColumn(m_hWnd, column, &col);
    }
    // Inserts an item with only its first-column text; returns its index, or -1.
    int InsertItem(int row, const std::wstring& text) const {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = const_cast<wchar_t*>(text.c_str());
        return ListView_InsertItem(m_hWnd, &item);
    }
    bool SetItemText(int row, int column, const std::wstring& text) const {
        // No mask is set, since LVM_SETITEMTEXTW uses only iSubItem and pszText.
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = const_cast<wchar_t*>(text.c_str());
        return SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(row),
                           reinterpret_cast<LPARAM>(&item)) != FALSE;
    }
    std::wstring GetItemText(int row, int column) const;
    int GetItemCount() const { return ListView_GetItemCount(m_hWnd); }
    bool DeleteAllItems() const { return ListView_DeleteAllItems(m_hWnd) != FALSE; }
    // Only the bits in mask change; for example LVIS_SELECTED | LVIS_FOCUSED as both state and
    // mask selects and focuses the row, and row -1 applies the change to every item.
    void SetItemState(int row, UINT state, UINT mask) const {
        ListView_SetItemState(m_hWnd, row, state, mask);
    }
    // The row's check box (list style LVS_EX_CHECKBOXES).
    void SetCheck(int row, bool checked) const { ListView_SetCheckState(m_hWnd, row, checked); }
    // -1 when no row is marked.
    int GetSelectionMark() const { return ListView_GetSelectionMark(m_hWnd); }
    int SetSelectionMark(int row) const { return ListView_SetSelectionMark(m_hWnd, row); }
    // With partialOk true, a row that is partly visible already counts as visible and is not
    // scrolled to.
    bool EnsureVisible(int row, bool partialOk) const {
        return ListView_EnsureVisible(m_hWnd, row, partialOk) != FALSE;
    }
    // Counts only the rows that fit fully in the visible area.
    int GetCountPerPage() const { return ListView_GetCountPerPage(m_hWnd); }
};
