/*
 * Runs the removal helper inside one dialog that is never seen. OnInitDialog reads the folder from
 * the command line, checks it and starts a timer. OnTimer polls the process list until the
 * uninstaller is gone or the wait runs out. RemoveAndReport then deletes the folder and tells the
 * user whether it is gone. m_strFolder is set only after the check passes, and removal starts only
 * from the timer.
 */
#include "uninstall/dovuz/dovuzdlg_win.h"

#include "uninstall/dovuz/folder_removal.h"
#include "uninstall/dovuz/removal_command.h"
#include "uninstall/dovuz/resource.h"
#include "uninstall/folder_guard.h"
#include "uninstall/process_list.h"
#include "uninstall/suite_names.h"

namespace {

constexpr UINT_PTR kWaitTimer = 1;
constexpr UINT kWaitIntervalMs = 100;
// After this many ticks that still list the uninstaller the folder goes anyway.
constexpr int kWaitTickLimit = 50;
constexpr wchar_t kUninstallerImage[] = L"UNINSTALL.EXE";

} // namespace

CDovuzDlg::CDovuzDlg()
    : CDialog(IDD_DOVUZ_DIALOG),
      m_hIcon(::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME))) {}

BOOL CDovuzDlg::OnInitDialog() {
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    ::MoveWindow(m_hWnd, 0, 0, 0, 0, TRUE);

    // A line without the removal command ends the helper silently, with no message.
    const std::optional<std::wstring> folder = FolderToRemove(::GetCommandLineW());
    if (!folder) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    const FolderCheck check = CheckInstallationFolderOnSystem(*folder);
    if (check != FolderCheck::Installation) {
        ::MessageBoxW(m_hWnd, RefusalText(check, *folder).c_str(), suite::kUninstallCaption,
                      MB_OK | MB_ICONWARNING);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_strFolder = *folder;
    ::SetTimer(m_hWnd, kWaitTimer, kWaitIntervalMs, nullptr);
    return TRUE;
}

std::optional<LRESULT> CDovuzDlg::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_QUERYDRAGICON)
        return reinterpret_cast<LRESULT>(m_hIcon);
    return CDialog::OnMessage(msg, wp, lp);
}

// Minimised, the window shows its icon.
bool CDovuzDlg::OnPaint() {
    return PaintMinimisedIcon(m_hIcon);
}

void CDovuzDlg::OnTimer(UINT_PTR id) {
    if (id != kWaitTimer)
        return;
    // A tick counts only while the uninstaller is still listed. After 50 such ticks of 100 ms,
    // about five seconds, removal goes ahead anyway.
    if (FindProcessByImageName(kUninstallerImage) && ++m_nWaitTicks < kWaitTickLimit)
        return;
    ::KillTimer(m_hWnd, kWaitTimer);
    RemoveAndReport();
}

void CDovuzDlg::RemoveAndReport() {
    const auto tree = SystemFileTree();
    RemoveFolderTree(*tree, m_strFolder);
    // Success is judged by whether the folder still exists afterwards, not by the individual
    // deletions.
    const bool remains = tree->KindOf(m_strFolder) != FileTree::Kind::Missing;
    ::MessageBoxW(m_hWnd, ClosingMessage(m_strFolder, remains).c_str(), suite::kUninstallCaption,
                  MB_OK | MB_ICONINFORMATION);
    EndDialog(IDOK);
}
