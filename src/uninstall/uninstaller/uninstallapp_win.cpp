/*
 * Runs the uninstaller's start-up. It checks that its own folder is an installation, asks once for
 * confirmation, and then runs the dialog that performs every step inside a single-threaded COM
 * apartment. InitInstance returns FALSE on every path, so the application ends after this single
 * pass.
 */
#include "uninstall/uninstaller/uninstallapp_win.h"

#include "uninstall/folder_guard.h"
#include "uninstall/suite_names.h"
#include "uninstall/uninstaller/installation_folder.h"
#include "uninstall/uninstaller/uninstalldlg_win.h"

#include <objbase.h>

namespace {

constexpr wchar_t kConfirmation[] = L"Are you sure to uninstall OvaloZP75 ?";
constexpr wchar_t kConfirmationCaption[] = L"Confirm";

} // namespace

BOOL CUninstallApp::InitInstance() {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);

    // A copy started outside an installation would otherwise hand the folder
    // it runs from to the removal helper.
    const std::wstring folder = InstallationFolderFromCommandLine(::GetCommandLineW());
    const FolderCheck check = CheckInstallationFolderOnSystem(folder);
    // Any check other than Installation shows a warning built from the check and the folder and
    // ends without asking.
    if (check != FolderCheck::Installation) {
        ::MessageBoxW(nullptr, RefusalText(check, folder).c_str(), suite::kUninstallCaption,
                      MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    if (::MessageBoxW(nullptr, kConfirmation, kConfirmationCaption, MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return FALSE;

    // The shell-link reader used while removing shortcuts needs COM on this thread; CoUninitialize
    // runs only when this call succeeded.
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    CUninstallDlg dialog(folder);
    // The main window points at the stack dialog only while DoModal runs, and is cleared before
    // the dialog goes out of scope.
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    if (SUCCEEDED(com))
        ::CoUninitialize();
    return FALSE;
}
