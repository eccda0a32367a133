/*
 * Starts the common controls, then runs the removal dialog modally, so all of the helper's work
 * happens inside DoModal.
 */
#include "uninstall/dovuz/dovuzapp_win.h"

#include "uninstall/dovuz/dovuzdlg_win.h"

BOOL CDovuzApp::InitInstance() {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    CDovuzDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
