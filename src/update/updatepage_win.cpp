/*
 * Runs the update page. On each device check it rebuilds or empties the package list through
 * CPackageListGate, and it sizes the columns to their headings and stretches the progress column
 * to the list's width. A ticked row goes through DecideTick, a confirmation box and
 * CTransferRecord::Begin before StartUpdateWorker writes the package on a worker thread. When the
 * list reports that a transfer has ended, the record is closed, and a posted message applies
 * whatever list change the gate then returns. Ticks are ignored until the first refresh sets
 * m_nListState to 2.
 */
#include "update/updatepage_win.h"

#include "textlib/textlookup.h"
#include "update/package_catalogue.h"
#include "update/package_columns.h"
#include "update/package_tick.h"
#include "update/update_worker_win.h"
#include "winui/font.h"

#include <algorithm>

namespace {

const wchar_t kPackageFolder[] = L"update";
const wchar_t kQuestionCaption[] = L"OvaloHD";
const wchar_t kNoPackageCaption[] = L"Morvex OvaloHD";
// Grid lines, check boxes, full-row selection, flat scroll bars.
constexpr DWORD kPackageListStyles =
    LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB;
constexpr int kRowStyleListed = 1;
// Posted to itself when a transfer has ended, so that the list changes only
// after the worker's last message to it.
constexpr UINT kApplyDeferredChange = WM_APP + 0x20;

} // namespace

void CUpdatePage::DoDataExchange() {
    m_listPackages.SubclassDlgItem(IDC_PACKAGE_LIST, *this);
    // SetOwner makes this page the list's IProListOwner, which the list calls with
    // OnTransferEnded.
    m_listPackages.SetOwner(this);
}

BOOL CUpdatePage::OnInitDialog() {
    CHostedPage::OnInitDialog();
    DoDataExchange();
    // Without a shared bold font, the list keeps its default font.
    if (const HFONT font = SharedFontHandle(SharedFont::Bold16))
        m_listPackages.SetFont(font);
    m_listPackages.SetExtendedStyle(kPackageListStyles);
    InsertColumns();
    return TRUE;
}

void CUpdatePage::InsertColumns() {
    const HFONT shared = SharedFontHandle(SharedFont::Bold16);
    // Headings are measured in the font the list shows them in, or in the stock GUI font when
    // there is no shared one.
    const HFONT font = shared ? shared : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    for (int column = 0; column < static_cast<int>(kPackageColumns.size()); ++column) {
        const PackageColumn& info = kPackageColumns[static_cast<std::size_t>(column)];
        const std::wstring heading = StdText(info.heading);
        const int width =
            PackageColumnWidth(info.minWidth, winui::TextWidth(m_hWnd, font, heading));
        // The widths are kept in m_aColumnWidth, so the progress column can be fitted later
        // without asking the list.
        m_aColumnWidth[static_cast<std::size_t>(column)] = width;
        m_listPackages.InsertColumn(column, heading, LVCFMT_CENTER, width);
    }
    FitProgressColumn();
}

void CUpdatePage::FitProgressColumn() {
    // The progress column is the last one and takes the width the other columns leave.
    const std::size_t progress = m_aColumnWidth.size() - 1;
    // OnSize can arrive before InsertColumns has run, and the zero-initialised array marks that
    // case.
    if (m_aColumnWidth[progress] == 0)
        return; // columns not inserted yet
    int others = 0;
    for (std::size_t column = 0; column < progress; ++column)
        others += m_aColumnWidth[column];
    const int listWidth = m_listPackages.GetClientRect().right;
    m_listPackages.SetColumnWidth(static_cast<int>(progress),
                                  ProgressColumnWidth(m_aColumnWidth[progress], listWidth, others));
}

void CUpdatePage::OnSize(UINT, int cx, int cy) {
    if (m_listPackages.GetSafeHwnd()) {
        // The list keeps a 20-pixel margin on the right, clamped at zero for a narrow page: cx 600
        // gives a width of 580.
        m_listPackages.MoveWindow(RECT{0, 0, std::max(cx - 20, 0), cy}, true);
        FitProgressColumn();
    }
}

void CUpdatePage::OnDeviceStateChanged() {
    // The gate decides with the busy flag, and kApplyDeferredChange asks it again once the
    // transfer has ended.
    ApplyListChange(m_listGate.AfterCheck(WantsPackageList(Host()), Host().IsBusy()));
}

void CUpdatePage::ApplyListChange(ListChange change) {
    if (change == ListChange::Refresh)
        RefreshPackageList();
    else if (change == ListChange::Clear)
        ClearPackageList();
}

void CUpdatePage::RefreshPackageList() {
    // The status text is set before the folder is scanned.
    Host().SetStatusText(StdText(kTextSearchingPackages));
    ClearPackageList();
    // Redraw is off while the rows are added, so the list paints once after all the inserts.
    m_listPackages.SetRedraw(false);
    for (const CatalogueRow& row : HostCatalogue(Host(), kPackageFolder))
        AddRow(row);
    m_listPackages.SetRedraw(true);
    m_listPackages.Invalidate();
    // Set only after the rows are in, so the first fill's state changes are ignored. In later
    // fills a newly shown empty box gives newCheck 0, which DecideTick ignores anyway.
    m_nListState = 2;
    if (m_listPackages.GetItemCount() == 0)
        ::MessageBoxW(m_hWnd, StdText(kTextNoPackages).c_str(), kNoPackageCaption,
                      MB_OK | MB_ICONINFORMATION);
}

void CUpdatePage::ClearPackageList() {
    m_listPackages.ClearAllItems();
}

void CUpdatePage::AddRow(const CatalogueRow& row) {
    // Rows are appended in catalogue order. A failed insert skips the row's other columns.
    const int index =
        m_listPackages.InsertItem(m_listPackages.GetItemCount(), row.version, kRowStyleListed);
    if (index < 0)
        return;
    m_listPackages.SetItemText(index, 1, row.languages);
    m_listPackages.SetItemText(index, 2, row.date);
    m_listPackages.SetItemText(index, 3, row.size);
}

void CUpdatePage::OnTransferEnded(bool succeeded) {
    // A false result means a package was written but its version was not recorded.
    if (!m_transfer.End(Host(), succeeded))
        ::MessageBoxW(m_hWnd, StdText(kTextVersionNotRecorded).c_str(), kQuestionCaption,
                      MB_OK | MB_ICONWARNING);
    PostMessage(kApplyDeferredChange);
}

std::optional<LRESULT> CUpdatePage::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == kApplyDeferredChange) {
        ApplyListChange(m_listGate.AfterTransfer());
        return 0;
    }
    return CHostedPage::OnMessage(msg, wp, lp);
}

std::optional<LRESULT> CUpdatePage::OnNotify(NMHDR* header) {
    if (header->idFrom == IDC_PACKAGE_LIST && header->code == LVN_ITEMCHANGED) {
        // The NMLISTVIEW of LVN_ITEMCHANGED begins with its NMHDR, so the cast reaches the whole
        // notification.
        OnPackageItemChanged(*reinterpret_cast<const NMLISTVIEW*>(header));
        return 0;
    }
    return CHostedPage::OnNotify(header);
}

void CUpdatePage::OnPackageItemChanged(const NMLISTVIEW& change) {
    // iItem -1 marks a change applied to all items, never a single tick.
    if (!m_listPackages.GetSafeHwnd() || change.iItem < 0)
        return;
    const TickDecision decision =
        DecideTick(change.uOldState, change.uNewState, m_nListState == 2, Host().IsBusy());
    switch (decision) {
    case TickDecision::Ignore:
        return;
    case TickDecision::RefuseBusy:
        // Unticking sends another LVN_ITEMCHANGED; a change from ticked to empty is ignored.
        m_listPackages.SetCheck(change.iItem, false);
        ::MessageBoxW(m_hWnd, StdText(kTextUpdateRunning).c_str(), kQuestionCaption,
                      MB_OK | MB_ICONINFORMATION);
        return;
    case TickDecision::Confirm:
        if (::MessageBoxW(m_hWnd, StdText(kTextConfirmUpdate).c_str(), kQuestionCaption,
                          MB_YESNO | MB_ICONQUESTION) == IDYES)
            StartTransfer(change.iItem);
        else
            m_listPackages.SetCheck(change.iItem, false);
        return;
    }
}

void CUpdatePage::StartTransfer(int row) {
    // Begin marks the host busy before the worker starts, so a second tick during startup is
    // already refused.
    m_transfer.Begin(Host(), m_listPackages.GetItemText(row, 0));
    // The path is built from the model key captured by Begin, the version in column 0, and the
    // languages and date in columns 1 and 2.
    const std::wstring path =
        PackagePathOfRow(m_transfer.Model(), m_transfer.Version(),
                         m_listPackages.GetItemText(row, 1), m_listPackages.GetItemText(row, 2));
    const CWnd* owner = Host().OwnerWindow();
    // The worker's message boxes are owned by the host's owner window when there is one, and by
    // the page otherwise.
    if (StartUpdateWorker(m_listPackages.m_hWnd, row, path, owner ? owner->m_hWnd : m_hWnd))
        return;
    // Abandon clears the busy flag without recording anything, and the row is unticked so that it
    // can be ticked again.
    m_transfer.Abandon(Host());
    m_listPackages.SetCheck(row, false);
    ::MessageBoxW(m_hWnd, StdText(kTextUpdateNotStarted).c_str(), kQuestionCaption,
                  MB_OK | MB_ICONWARNING);
}
