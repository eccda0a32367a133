// Entry point of Dovuz_MORVEX, the restart helper.
#include "uninstall/restart/dovuzdlg_win.h"
#include "winui/winapp.h"

namespace {

// Runs one CDovuzDlg modally; returning FALSE ends the program once the dialog closes.
class CDovuzApp : public CWinApp {
  public:
    BOOL InitInstance() override {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&controls);
        CWinApp::InitInstance();
        CDovuzDlg dlg;
        m_pMainWnd = &dlg;
        dlg.DoModal();
        // Cleared before the local dialog goes out of scope, so m_pMainWnd never points at a
        // destroyed window.
        m_pMainWnd = nullptr;
        return FALSE;
    }
};

// The single application object that wWinMain runs.
CDovuzApp theApp;

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    return theApp.Run(instance);
}
