/*
 * Draws a list box of radio items and guards its selection. WindowProc drops presses that do not
 * land on an enabled item and lets CRadioListState decide the navigation keys. Other messages that
 * can move the selection go through KeepOffDisabled, which restores the previous selection when
 * the new one is disabled. DrawItem paints a row's background, radio square and text with the
 * radiolist_draw helpers, then colours the empty rows below the last item of its column. The
 * indent, column width and item font it draws with come from AddItem, SetColumnWidth and
 * SetItemFont.
 */
#include "controls/radiolistbox_win.h"

#include "controls/radiolist_draw.h"
#include "winui/handles.h"

#include <windowsx.h>

namespace {

COLORREF ToColorRef(RadioRgb rgb) {
    return RGB(rgb.red, rgb.green, rgb.blue);
}

void Fill(HDC dc, const RECT& rc, RadioRgb rgb) {
    ::SetDCBrushColor(dc, ToColorRef(rgb));
    ::FillRect(dc, &rc, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
}

// Every key not listed maps to Other, which keeps the list box's own handling.
RadioListKey KeyOf(WPARAM key) {
    switch (key) {
    case VK_PRIOR:
        return RadioListKey::PageUp;
    case VK_NEXT:
        return RadioListKey::PageDown;
    case VK_HOME:
        return RadioListKey::Home;
    case VK_END:
        return RadioListKey::End;
    case VK_LEFT:
        return RadioListKey::Left;
    case VK_UP:
        return RadioListKey::Up;
    case VK_RIGHT:
        return RadioListKey::Right;
    case VK_DOWN:
        return RadioListKey::Down;
    default:
        return RadioListKey::Other;
    }
}

} // namespace

int CRadioListBox::AddItem(const std::wstring& text, LPARAM data, int radioIndent) {
    // 0 keeps the indent from an earlier item.
    if (radioIndent != 0)
        m_nRadioIndent = radioIndent;
    const int item = AddString(text);
    // When AddString fails with a negative index, no data is set and that index is returned.
    if (item >= 0)
        SetItemData(item, data);
    return item;
}

void CRadioListBox::SetColumnWidth(int width) {
    // Kept for Geometry, where 0 means a single-column list.
    m_nColumnWidth = width;
    CListBox::SetColumnWidth(width);
}

RadioListGeometry CRadioListBox::Geometry() const {
    const RECT client = GetClientRect();
    // The height of item 0 stands for every row.
    return {GetItemHeight(0), client.bottom - client.top, GetTopIndex(), m_nColumnWidth};
}

bool CRadioListBox::OnChildNotify(UINT msg, WPARAM, LPARAM lp, LRESULT* result) {
    if (msg == WM_DRAWITEM) {
        // The result reports the item as drawn.
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
        *result = TRUE;
        return true;
    }
    if (msg == WM_CTLCOLORLISTBOX) {
        // Only a transparent list takes the dialog face; otherwise default colours.
        const bool transparent = (::GetWindowLongW(m_hWnd, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0;
        *result = transparent ? reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE)) : 0;
        // Returning false leaves the default colours.
        return transparent;
    }
    return false;
}

LRESULT CRadioListBox::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A press that would select nothing enabled is dropped whole, so the list box never sees
        // it.
        if (!m_state.AcceptsPress(Geometry(), GetCount(), GET_X_LPARAM(lp), GET_Y_LPARAM(lp)))
            return 0;
        return KeepOffDisabled(msg, wp, lp);
    case WM_KEYDOWN:
        return OnKeyDown(wp, lp);
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_CHAR:
    case WM_TIMER:
        // Dragging (mouse move, release, auto-scroll timer) and first-letter typing can move the
        // selection.
        return KeepOffDisabled(msg, wp, lp);
    default:
        return CListBox::WindowProc(msg, wp, lp);
    }
}

LRESULT CRadioListBox::KeepOffDisabled(UINT msg, WPARAM wp, LPARAM lp) {
    const int before = GetCurSel();
    const LRESULT result = CListBox::WindowProc(msg, wp, lp);
    const int after = GetCurSel();
    // A cleared selection (-1) counts as enabled and is kept.
    if (after != before && !m_state.IsEnabled(after))
        SetCurSel(before);
    return result;
}

LRESULT CRadioListBox::OnKeyDown(WPARAM key, LPARAM lp) {
    const bool multiColumn = (::GetWindowLongW(m_hWnd, GWL_STYLE) & LBS_MULTICOLUMN) != 0;
    // In a multi-column list, Left and Right move by a whole column's rows.
    const int columnStep = multiColumn ? RadioListRowsPerColumn(Geometry()) : 1;
    const RadioListKeyAction action =
        m_state.OnKey(KeyOf(key), GetCurSel(), GetCount(), columnStep);
    switch (action.kind) {
    case RadioListKeyAction::Swallow:
        return 0;
    case RadioListKeyAction::Select:
        SetCurSel(action.item);
        return 0;
    case RadioListKeyAction::Default:
        break;
    }
    return KeepOffDisabled(WM_KEYDOWN, key, lp);
}

void CRadioListBox::DrawItem(const DRAWITEMSTRUCT& draw) {
    const int item = static_cast<int>(draw.itemID);
    // Item -1, as in an empty list, and focus-only changes draw nothing.
    if (item < 0 || !(draw.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
        return;
    HDC dc = draw.hDC;
    const RECT& rc = draw.rcItem;
    const int height = rc.bottom - rc.top;
    Fill(dc, rc, RadioRowColour(item));

    const bool enabled = m_state.IsEnabled(item);
    const RadioRowLayout layout =
        LayOutRadioRow({rc.left, rc.top, rc.right, rc.bottom}, m_nRadioIndent);
    RECT radio{layout.radio.left, layout.radio.top, layout.radio.right, layout.radio.bottom};
    UINT state = DFCS_BUTTONRADIO;
    // A disabled item never shows as checked, even when it is selected.
    if (enabled && (draw.itemState & ODS_SELECTED))
        state |= DFCS_CHECKED;
    if (!enabled)
        state |= DFCS_INACTIVE;
    ::DrawFrameControl(dc, &radio, DFC_BUTTON, state);

    const std::wstring text = GetText(item);
    if (!text.empty()) {
        HFONT font = m_hItemFont ? m_hItemFont : reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
        winui::ScopedSelect select(dc, font);
        SIZE extent{};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        // Centred vertically on the row by the text's measured height.
        RECT place{layout.textLeft, rc.top + (height - extent.cy) / 2, rc.right,
                   rc.top + (height + extent.cy) / 2};
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, ToColorRef(RadioTextColour(enabled)));
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &place, 0);
        const int textEnd = place.left + extent.cx;
        // The horizontal extent only grows, to the widest text end so far plus 10 pixels, so long
        // texts can be scrolled into view.
        if (textEnd > rc.right && textEnd > m_nWidestTextEnd) {
            m_nWidestTextEnd = textEnd;
            SetHorizontalExtent(textEnd + 10);
        }
    }
    // Runs after each drawn item, so the blank area stays striped whichever row is repainted.
    FillEmptyRows(dc, draw, height);
}

void CRadioListBox::FillEmptyRows(HDC dc, const DRAWITEMSTRUCT& draw, int height) const {
    const RECT client = GetClientRect();
    RadioListGeometry geometry = Geometry();
    // Here the drawn row's height, not item 0's, sets the rows per column.
    geometry.itemHeight = height;
    const bool multiColumn = (::GetWindowLongW(m_hWnd, GWL_STYLE) & LBS_MULTICOLUMN) != 0;
    const RadioEmptyRows rows = RadioListEmptyRows(static_cast<int>(draw.itemID), GetCount(),
                                                   RadioListRowsPerColumn(geometry), multiColumn);
    for (int row = rows.firstRow; row < rows.lastRow; ++row) {
        // Each blank row spans the drawn item's column horizontally.
        const RECT rc{draw.rcItem.left, client.top + row * height, draw.rcItem.right,
                      client.top + (row + 1) * height};
        Fill(dc, rc, RadioRowColour(rows.firstItem + row));
    }
}
