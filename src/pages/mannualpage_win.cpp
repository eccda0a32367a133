/*
 * Lists the files of the manual folder, relative to the current folder, in a list view with the
 * shell's icons, and opens a double-clicked one. Listing waits for the first OnShown(true). At
 * that point it installs the system image lists and only then adds items, whose image indexes
 * point into those lists. ListManualFolder splits the folder into documents and a viewer program.
 * OpenDocument first asks the shell to open the file; it falls back to that viewer, or to an error
 * box, only when NoProgramForType says the system has no program for the type.
 */
#include "pages/mannualpage_win.h"

#include "pages/manual_listing.h"
#include "textlib/textlookup.h"

#include <shellapi.h>

#include <string>
#include <vector>

namespace {

// Control identifier of the document list in the page template; OnNotify matches notifications
// against it.
constexpr int kIdDocumentList = 1027;
constexpr TextNumber kTextManualHint = 0x2D;
constexpr TextNumber kTextErrorCode = 0x3D;
constexpr int kIconSpacingX = 150;
constexpr int kIconSpacingY = 80;
constexpr int kListRightMargin = 20;

// The files of the manual folder (no folders), in the file system's order.
std::vector<std::wstring> ManualFolderFiles() {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    // The pattern is relative, so the folder searched is manual under the current folder; a
    // missing folder or no match returns the empty list.
    HANDLE search = ::FindFirstFileW(L"manual\\*.*", &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        // Directory entries, the dot entries among them, are skipped; every other entry is taken
        // by name only.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.emplace_back(found.cFileName);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

// Index of the type's small icon in the system image list, asked by name only.
int TypeIconIndex(const std::wstring& fileName) {
    // With SHGFI_USEFILEATTRIBUTES the shell goes by the name's extension without opening the
    // file, so the bare name is enough; the index points into the system small image list that
    // UseSystemImageLists installs.
    SHFILEINFOW info{};
    ::SHGetFileInfoW(fileName.c_str(), FILE_ATTRIBUTE_NORMAL, &info, sizeof(info),
                     SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    return info.iIcon;
}

void AppendItem(const CListCtrl& list, const std::wstring& text, int image) {
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    // Appended after the current last item, so items show in the order ListDocuments passes them.
    item.iItem = list.GetItemCount();
    item.pszText = const_cast<wchar_t*>(text.c_str());
    item.iImage = image;
    ListView_InsertItem(list.m_hWnd, &item);
}

// Starts the viewer with the document; the current folder is the installation
// folder, which the relative paths of the command line name.
void StartViewer(const std::wstring& viewer, const std::wstring& document) {
    std::wstring commandLine = ViewerCommandLine(viewer, document);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    // Only the handles are closed: the viewer runs on its own, and a failed start is silent.
    if (::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                         &startup, &process)) {
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
}

} // namespace

void CMannualPage::DoDataExchange() {
    m_listDocuments.Attach(GetDlgItem(kIdDocumentList));
}

BOOL CMannualPage::OnInitDialog() {
    CHostedPage::OnInitDialog();
    DoDataExchange();
    // Sets the grid of the large-icon view, 150 by 80 pixels per item.
    ListView_SetIconSpacing(m_listDocuments.m_hWnd, kIconSpacingX, kIconSpacingY);
    if (HFONT font = SharedFontHandle(SharedFont::Bold16))
        m_listDocuments.SetFont(font);
    return TRUE;
}

// Listed when first shown: the shell's image lists take a while to build the
// first time, and the page is hidden at start.
void CMannualPage::OnShown(bool shown) {
    // Hiding, or any later showing, does nothing, so the list is built at most once.
    if (!shown || m_bListed)
        return;
    m_bListed = true;
    // Must come before ListDocuments, because the image index stored with each item only means
    // something against these lists.
    UseSystemImageLists();
    ListDocuments();
}

void CMannualPage::UseSystemImageLists() const {
    SHFILEINFOW info{};
    auto small = reinterpret_cast<HIMAGELIST>(::SHGetFileInfoW(
        L"C:\\Windows\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    auto large = reinterpret_cast<HIMAGELIST>(
        ::SHGetFileInfoW(L"C:\\Windows\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX));
    // Shared lists (LVS_SHAREIMAGELISTS): the list view does not destroy them.
    if (small && large) {
        ListView_SetImageList(m_listDocuments.m_hWnd, small, LVSIL_SMALL);
        ListView_SetImageList(m_listDocuments.m_hWnd, large, LVSIL_NORMAL);
    }
}

void CMannualPage::ListDocuments() {
    // Documents arrive already reversed, and the viewer name is kept for OpenDocument.
    const ManualListing listing = ListManualFolder(ManualFolderFiles());
    m_strViewer = listing.viewer;
    for (const std::wstring& document : listing.documents)
        AppendItem(m_listDocuments, document, TypeIconIndex(document));
}

void CMannualPage::OnSize(UINT, int cx, int cy) {
    // Until DoDataExchange has attached the list there is no window to move, so sizes seen before
    // that are dropped.
    if (m_listDocuments.m_hWnd)
        ::MoveWindow(m_listDocuments.m_hWnd, 0, 0, cx - kListRightMargin, cy, TRUE);
}

std::optional<LRESULT> CMannualPage::OnNotify(NMHDR* header) {
    if (header->idFrom != kIdDocumentList)
        return std::nullopt;
    // Both handled codes carry an NMITEMACTIVATE; iItem is -1 when the click hits no item.
    const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(header);
    switch (header->code) {
    case NM_CLICK:
        OnClick(activate->iItem);
        return 0;
    case NM_DBLCLK:
        OpenDocument(activate->iItem, activate->iSubItem);
        return 0;
    default:
        return std::nullopt;
    }
}

void CMannualPage::OnClick(int item) {
    // A click on empty space (item -1) puts the hint text back on the status line instead of a
    // file name.
    Host().SetStatusText(item >= 0 ? m_listDocuments.GetItemText(item, 0)
                                   : StdText(kTextManualHint));
}

void CMannualPage::OpenDocument(int item, int subItem) {
    if (item < 0)
        return;
    const std::wstring document = m_listDocuments.GetItemText(item, subItem);
    // Cleared first: a successful start need not touch the last error.
    ::SetLastError(0);
    const auto result = reinterpret_cast<std::intptr_t>(::ShellExecuteW(
        nullptr, L"open", ManualDocumentPath(document).c_str(), nullptr, nullptr, SW_SHOW));
    const DWORD error = ::GetLastError();
    // Any success, and any failure other than a missing program, ends here without a message.
    if (!NoProgramForType(result, error))
        return;
    // With a viewer in the folder, the viewer is started on the same document; only without one
    // does the user see the last error number.
    if (!m_strViewer.empty()) {
        StartViewer(m_strViewer, document);
        return;
    }
    const std::wstring message = StdText(kTextErrorCode) + L" : " + std::to_wstring(error);
    ::MessageBoxW(m_hWnd, message.c_str(), L"OvaloHD", MB_ICONERROR | MB_OK);
}
