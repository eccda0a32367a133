/*
 * Hosts the package list. It routes the worker's messages to CProListState, which calls back
 * through the view interface this class implements, and it paints each row's bar in column 4
 * during custom draw. When a cell is drawn, the style given at insertion and the fill from
 * progress messages are read back from that state.
 */
#include "controls/prolistctrl_win.h"

#include "controls/prolist_bar.h"
#include "winui/font.h"

namespace {

// Uses the DC brush, so no brush object is created or freed for each fill.
void FillBar(HDC dc, const LayoutRect& rect, BarColour colour) {
    const RECT rc{rect.left, rect.top, rect.right, rect.bottom};
    ::SetDCBrushColor(dc, RGB(colour.red, colour.green, colour.blue));
    ::FillRect(dc, &rc, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
}

} // namespace

int CProListCtrl::InsertItem(int row, const std::wstring& text, int style) {
    // Recorded under the row index before the row exists, so the first paint already sees it.
    m_state.SetStyle(row, style);
    return CListCtrl::InsertItem(row, text);
}

bool CProListCtrl::ClearAllItems() {
    // The state is cleared first; the indent survives, so new rows' text keeps the same offset.
    m_state.Clear();
    return DeleteAllItems();
}

bool CProListCtrl::OnChildNotify(UINT msg, WPARAM, LPARAM lp, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lp);
    // The header is read only when msg is WM_NOTIFY, by short-circuit.
    if (msg != WM_NOTIFY || header->code != NM_CUSTOMDRAW)
        return false;
    *result = OnCustomDraw(*reinterpret_cast<const NMLVCUSTOMDRAW*>(lp));
    return true;
}

LRESULT CProListCtrl::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    // The worker's messages are answered with 0 and never reach the list view.
    if (m_state.OnListMessage(msg, wp, lp, *this, m_pOwner))
        return 0;
    return CListCtrl::WindowProc(msg, wp, lp);
}

// Every cell is drawn as usual first; the bar then goes over the front of
// column 4, which the status text's indent keeps free.
LRESULT CProListCtrl::OnCustomDraw(const NMLVCUSTOMDRAW& draw) {
    // Each stage asks for the next finer notification, ending with one post-paint call per cell.
    switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        return CDRF_NOTIFYPOSTPAINT;
    case CDDS_ITEMPOSTPAINT | CDDS_SUBITEM:
        if (draw.iSubItem != kBarColumn)
            return CDRF_DODEFAULT;
        DrawBar(draw.nmcd.hdc, static_cast<int>(draw.nmcd.dwItemSpec));
        return CDRF_SKIPDEFAULT;
    default:
        return CDRF_DODEFAULT;
    }
}

void CProListCtrl::DrawBar(HDC dc, int row) {
    RECT cell{};
    if (!ListView_GetSubItemRect(m_hWnd, row, kBarColumn, LVIR_BOUNDS, &cell))
        return;
    // A row with no entry reads as style 0 with no fill, and this read creates its entry.
    const BarColours colours = BarColoursOfStyle(m_state.Style(row));
    const LayoutRect bar = ProgressBarRect({cell.left, cell.top, cell.right, cell.bottom});
    FillBar(dc, bar, colours.back);
    // At 0 percent only the bar's background is painted.
    if (const int percent = m_state.Progress(row); percent != 0)
        FillBar(dc, ProgressFillRect(bar, percent), colours.progress);
}

// Measured in the list's own font, the one its page gave it.
int CProListCtrl::BlankWidth() {
    // A null font means the list uses the system font, so the default GUI font stands in.
    const auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    return winui::TextWidth(
        m_hWnd, font ? font : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)), L" ");
}

void CProListCtrl::SetStatusCell(int row, const std::wstring& text) {
    SetItemText(row, kBarColumn, text);
}

void CProListCtrl::Uncheck(int row) {
    SetCheck(row, false);
}
