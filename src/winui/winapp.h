// Application object: the program runs InitInstance (which runs its main
// dialog and returns false), then ExitInstance, and ends.
#pragma once

#include "winui/wnd.h"

class CWinApp {
  public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }

    // Called from the program's entry point.
    int Run(HINSTANCE instance);

    static CWinApp* Current();

    HINSTANCE m_hInstance = nullptr;
    CWnd* m_pMainWnd = nullptr;
};
