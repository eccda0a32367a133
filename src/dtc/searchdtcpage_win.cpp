/*
 * Drives the trouble-code search page. It has a virtual list view, whose rows live in m_aRows and
 * are handed out on request through LVN_GETDISPINFOW, and a combo box whose edit text is completed
 * and searched as the user types. Searches find rows only after LoadDtcDatabase has filled the
 * tables. Typing and history choices both end in SelectRow, which keeps m_nLastSel so that the
 * previous selection can be cleared.
 */
#include "dtc/searchdtcpage_win.h"

#include "config/config_names.h"
#include "dtc/dtc_list_loader.h"
#include "dtc/dtc_page_layout.h"
#include "dtc/dtc_page_texts.h"
#include "dtc/dtc_typing.h"
#include "textlib/textlookup.h"
#include "winui/font.h"

#include <algorithm>

namespace {

void MoveControl(const CWnd& control, const LayoutRect& place) {
    ::MoveWindow(control.m_hWnd, place.left, place.top, place.Width(), place.Height(), TRUE);
}

} // namespace

CSearchDtcPage::CSearchDtcPage(IPageHost& host) : CHostedPage(IDD, host), m_history(kConfigFile) {}

void CSearchDtcPage::DoDataExchange() {
    m_listDtc.Attach(GetDlgItem(IDC_DTC_LIST));
    m_comboDtc.Attach(GetDlgItem(IDC_DTC_BOX));
}

BOOL CSearchDtcPage::OnInitDialog() {
    CHostedPage::OnInitDialog();
    DoDataExchange();
    // Fills the history set, so a later Record refuses codes already stored.
    LoadHistory();
    if (const HFONT font = SharedFontHandle(SharedFont::Bold20))
        m_comboDtc.SetFont(font);
    if (const HFONT font = SharedFontHandle(SharedFont::Bold16))
        m_listDtc.SetFont(font);
    m_listDtc.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    InsertColumns();
    // The settings page has the list of the configured language loaded.
    return TRUE;
}

void CSearchDtcPage::LoadHistory() {
    for (const std::wstring& code : m_history.Load())
        m_comboDtc.AddString(code);
}

void CSearchDtcPage::InsertColumns() {
    const TextNumber headings[] = {kTextDtcCodeHeading, kTextDtcDescriptionHeading};
    const HFONT shared = SharedFontHandle(SharedFont::Bold16);
    // Without the shared font, the list's own font measures the headings.
    const HFONT font = shared ? shared : reinterpret_cast<HFONT>(m_listDtc.SendMessage(WM_GETFONT));
    for (int column = 0; column < 2; ++column) {
        const std::wstring heading = StdText(headings[column]);
        const int width = DtcColumnWidth(column, winui::TextWidth(m_listDtc.m_hWnd, font, heading));
        m_listDtc.InsertColumn(column, heading, LVCFMT_LEFT, width);
    }
}

int CSearchDtcPage::LoadDtcDatabase(int nLanguage) {
    // Tables, rows and the remembered selection are reset together, so no old row index outlives
    // the old list.
    m_dtcDatabase = CDtcDatabase{};
    m_aRows.clear();
    m_nLastSel = -1;
    ::LoadDtcDatabase(
        nLanguage, m_dtcDatabase,
        [this](int, const std::wstring& code, const std::wstring& description) {
            m_aRows.push_back({code, description});
        },
        &m_listHealth);
    // The virtual list learns only the count; texts come later through OnGetDispInfo.
    ListView_SetItemCountEx(m_listDtc.m_hWnd, static_cast<int>(m_aRows.size()), 0);
    m_listDtc.Invalidate();
    if (::IsWindowVisible(m_hWnd)) // loaded while the page shows
        OnShown(true);
    return 1;
}

void CSearchDtcPage::OnGetDispInfo(NMLVDISPINFOW& info) const {
    LVITEMW& item = info.item;
    if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0)
        return;
    // Blanks the text first, so an item out of range still gets an empty string.
    item.pszText[0] = L'\0';
    if (item.iItem < 0 || item.iItem >= static_cast<int>(m_aRows.size()))
        return;
    const CDtcRow& row = m_aRows[static_cast<size_t>(item.iItem)];
    const std::wstring& text = item.iSubItem == 0 ? row.code : row.description;
    // Copies at most cchTextMax − 1 characters and always terminates: a 300-character description
    // in a 260-character buffer shows its first 259.
    const size_t length = std::min(text.size(), static_cast<size_t>(item.cchTextMax - 1));
    text.copy(item.pszText, length);
    item.pszText[length] = L'\0';
}

void CSearchDtcPage::OnShown(bool shown) {
    if (shown && m_listHealth != DtcListHealth::Sound)
        Host().SetStatusText(StdText(m_listHealth == DtcListHealth::Empty ? kTextDtcListEmpty
                                                                          : kTextDtcListDamaged));
}

void CSearchDtcPage::OnSize(UINT, int cx, int cy) {
    // A size message can come before DoDataExchange attaches the controls, and then there is
    // nothing to move.
    if (!m_listDtc.m_hWnd)
        return;
    const CDtcPageLayout layout = LayOutDtcPage(cx, cy);
    MoveControl(m_comboDtc, layout.codeBox);
    MoveControl(m_listDtc, layout.list);
}

bool CSearchDtcPage::OnCommand(WORD id, WORD code, HWND control) {
    if (id == IDC_DTC_BOX && code == CBN_SELCHANGE) {
        OnSelChangeDtc();
        return true;
    }
    if (id == IDC_DTC_BOX && code == CBN_EDITCHANGE) {
        OnEditChangeDtc();
        return true;
    }
    return CHostedPage::OnCommand(id, code, control);
}

std::optional<LRESULT> CSearchDtcPage::OnNotify(NMHDR* header) {
    if (header->idFrom == IDC_DTC_LIST && header->code == LVN_GETDISPINFOW) {
        // The header is the first member of NMLVDISPINFOW, so the cast reaches the whole
        // notification.
        OnGetDispInfo(*reinterpret_cast<NMLVDISPINFOW*>(header));
        return 0;
    }
    if (header->idFrom == IDC_DTC_LIST && header->code == NM_CLICK) {
        OnClickDtcList(*reinterpret_cast<NMITEMACTIVATE*>(header));
        return 0;
    }
    return CHostedPage::OnNotify(header);
}

void CSearchDtcPage::OnClickDtcList(const NMITEMACTIVATE& click) {
    if (click.iItem >= 0 && click.iItem < static_cast<int>(m_aRows.size()))
        Host().SetStatusText(m_aRows[static_cast<size_t>(click.iItem)].description + L"\t");
}

void CSearchDtcPage::OnSelChangeDtc() {
    const int chosen = m_comboDtc.GetCurSel();
    if (chosen < 0)
        return;
    const std::wstring code = m_comboDtc.GetLBText(chosen);
    // The same length rule as Record: partial codes chosen from the box are not searched.
    if (!IsDtcHistoryLength(code.size()))
        return;
    const int row = m_dtcDatabase.FindDtcRow(code);
    if (row < 0) {
        Host().SetStatusText(StdText(kTextDtcNotFound));
        return;
    }
    ::SetFocus(m_listDtc.m_hWnd);
    SelectRow(row);
}

void CSearchDtcPage::OnEditChangeDtc() {
    // m_bSettingText is set while the box's text is replaced below, so a notification raised
    // during that replacement is ignored.
    if (m_bSettingText)
        return;
    const std::wstring boxText = m_comboDtc.GetWindowText();
    const CDtcTypedSearch search = SearchTypedDtc(m_dtcDatabase, boxText);
    if (search.strTyped != boxText) {
        m_bSettingText = true;
        m_comboDtc.SetWindowText(search.strTyped);
        m_bSettingText = false;
    }
    const int typed = static_cast<int>(search.strTyped.size());
    // Replacing the text moves the caret, so it is put after the typed text for typing to continue
    // at the end.
    m_comboDtc.SetEditSel(typed, typed);
    if (search.nRow < 0) {
        Host().SetStatusText(StdText(kTextDtcNotFound));
        return;
    }
    SelectRow(search.nRow);
    // The typed length decides, not the completed code's: typing P010 can complete to a longer
    // code, yet it records nothing, since 4 characters are a partial code.
    if (m_history.Record(search.strCode, search.strTyped.size()))
        m_comboDtc.AddString(search.strCode);
}

// Selects the row and scrolls it to the top of the list where the list allows.
void CSearchDtcPage::SelectRow(int nRow) {
    // This first call brings the row into view; the later call on a row further down scrolls it up
    // to the top.
    m_listDtc.EnsureVisible(nRow, false);
    if (m_nLastSel >= 0) {
        m_listDtc.SetItemState(m_nLastSel, 0, LVIS_SELECTED);
        // Clears the old row's selection and the mark, so only one row stays selected.
        m_listDtc.SetSelectionMark(-1);
    }
    m_listDtc.SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_listDtc.SetSelectionMark(nRow);
    m_listDtc.EnsureVisible(
        DtcRowRevealingTop(nRow, m_listDtc.GetCountPerPage(), m_listDtc.GetItemCount()), false);
    m_nLastSel = nRow;
    // The status counts rows from 1: row 0 reads as the found text followed by 1.
    Host().SetStatusText(DtcFoundStatus(StdText(kTextDtcFound), nRow));
}
