/*
 * Initialises common controls and GDI+ and runs the installer dialog modally. It returns FALSE so
 * the application ends once the dialog closes; ExitInstance then stops GDI+.
 */
#include "installer/veltrainstallapp_win.h"

#include "installer/veltrainstalldlg_win.h"

#include <commctrl.h>

BOOL CVeltraInstallApp::InitInstance() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    m_gdiplus.Start();
    CVeltraInstallDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}

int CVeltraInstallApp::ExitInstance() {
    m_gdiplus.Stop();
    return 0;
}
