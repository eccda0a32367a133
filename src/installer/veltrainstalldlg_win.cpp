/*
 * Runs the installer's main dialog. Initialisation shows the copy page, sizes the window to the
 * strip and starts extraction below Program Files. PrepareLinks stores the root and creates both
 * shell-link objects. FinishInstallation must come after it, since it saves those links, writes
 * the uninstall entry from that root, starts the driver package and ends the dialog.
 */
#include "installer/veltrainstalldlg_win.h"

#include "installer/driver_files_win.h"
#include "installer/registration.h"
#include "installer/resource.h"
#include "installer/uninstall_entry_win.h"

#include <shlobj.h>

namespace {

constexpr int kStripWidth = 885;
constexpr int kStripHeight = 20;

std::wstring ProgramFilesFolder() {
    wchar_t path[MAX_PATH] = {};
    ::SHGetSpecialFolderPathW(nullptr, path, CSIDL_PROGRAM_FILES, FALSE);
    // The trailing backslash lets callers append folder names directly.
    return std::wstring(path) + L"\\";
}

bool IsDialogKey(const MSG* msg) {
    return msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN);
}

} // namespace

CVeltraInstallDlg::CVeltraInstallDlg()
    : CDialog(IDD_VELTRAINSTALL_DIALOG), m_strProgramFiles(ProgramFilesFolder()), m_copyPage(this) {
    m_hIcon = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
}

BOOL CVeltraInstallDlg::OnInitDialog() {
    ::SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    ::SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    SetWindowText(L"ovalo");
    m_copyPage.Create(IDD_INSTALL_COPY, this);
    m_copyPage.MoveWindow(GetClientRect());
    m_copyPage.ShowWindow(SW_SHOW);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, kStripWidth, kStripHeight, SWP_NOMOVE | SWP_NOZORDER);
    m_copyPage.ShowWindow(SW_SHOW);
    StartCopy();
    return TRUE;
}

void CVeltraInstallDlg::StartCopy() {
    // Program Files plus "Tavrin\", still ending in a backslash as ProgramLink and UninstallValues
    // need.
    const std::wstring target = m_strProgramFiles + L"Tavrin\\";
    ::SetTimer(m_copyPage.m_hWnd, CInstallCopyDlg::kTimerId, 100, nullptr);
    // Close is not offered while the installer runs.
    if (HMENU menu = ::GetSystemMenu(m_hWnd, FALSE))
        ::ModifyMenuW(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED, 0, nullptr);
    m_copyPage.StartExtraction(target);
}

std::optional<LRESULT> CVeltraInstallDlg::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_QUERYDRAGICON)
        return reinterpret_cast<LRESULT>(m_hIcon);
    return CDialog::OnMessage(msg, wp, lp);
}

bool CVeltraInstallDlg::OnPaint() {
    return PaintMinimisedIcon(m_hIcon);
}

bool CVeltraInstallDlg::OnLButtonDown(UINT, POINT point) {
    SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
    return true;
}

bool CVeltraInstallDlg::OnClose() {
    // Guards against a second prompt while the message box's own loop is running.
    if (m_bAskingToQuit)
        return true;
    m_bAskingToQuit = true;
    const int answer = ::MessageBoxW(m_hWnd, L"Are you sure to quit the install of OvaloZP75 ?",
                                     L"Confirm", MB_YESNO | MB_ICONQUESTION);
    m_bAskingToQuit = false;
    // FinishInstallation also ends with IDCANCEL, so the dialog's result does not tell completion
    // from quitting.
    if (answer == IDYES)
        EndDialog(IDCANCEL);
    return true;
}

bool CVeltraInstallDlg::PreTranslateMessage(MSG* msg) {
    // Returning true marks the key as handled, so Escape and Enter never trigger the dialog's
    // default close actions.
    if (IsDialogKey(msg))
        return true;
    return CDialog::PreTranslateMessage(msg);
}

void CVeltraInstallDlg::PrepareLinks(const std::wstring& target) {
    m_strRoot = target;
    ::CoInitialize(nullptr);
    const installer::ShortcutFields program = installer::ProgramLink(m_strRoot);
    if (m_programLink.Create())
        m_programLink.Set(program);
    const installer::ShortcutFields uninstall = installer::UninstallLink(m_strRoot);
    if (m_uninstallLink.Create())
        m_uninstallLink.Set(uninstall);
}

void CVeltraInstallDlg::FinishInstallation() {
    // The Start-menu shortcuts go below the Tavrin\OvaloZP75 subfolder, and the desktop gets only
    // the program shortcut; results are not checked.
    installer::SaveShortcut(CSIDL_PROGRAMS, m_programLink, L"OvaloHD.lnk", true);
    installer::SaveShortcut(CSIDL_PROGRAMS, m_uninstallLink, L"Uninstall.lnk", true);
    installer::SaveShortcut(CSIDL_DESKTOPDIRECTORY, m_programLink, L"OvaloHD.lnk", false);
    installer::WriteUninstallEntry(installer::UninstallValues(m_strRoot, m_copyPage.InstalledKb()));
    installer::StartDriverPackage(m_strRoot);
    m_programLink.Release();
    m_uninstallLink.Release();
    EndDialog(IDCANCEL);
}
