/*
 * Performs the whole uninstall in the dialog's initialisation, in a fixed order, and then closes
 * the dialog.
 */
#include "uninstall/uninstaller/uninstalldlg_win.h"

#include "uninstall/uninstaller/resource.h"
#include "uninstall/uninstaller/uninstall_steps_win.h"

CUninstallDlg::CUninstallDlg(std::wstring installationFolder)
    : CDialog(IDD_UNINSTALL_DIALOG), m_strInstallFolder(std::move(installationFolder)) {}

BOOL CUninstallDlg::OnInitDialog() {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    const HICON icon = ::LoadIconW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME));
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));

    // The helper is written before anything is removed and is started last, after the shortcuts
    // and uninstall entry are gone, on the folder given at construction.
    const std::wstring helper = WriteRemovalHelper(instance);
    // The privilege is raised just before the companion program is opened with full access.
    EnableDebugPrivilege();
    StopCompanionProgram();
    RemoveShortcutsOfSuite(m_strInstallFolder);
    DeleteUninstallEntry();
    StartRemovalHelper(helper, m_strInstallFolder);
    EndDialog(IDCANCEL);
    return TRUE;
}
