// The main program's application object.
#pragma once

#include "winui/font.h"
#include "winui/gdiplus.h"
#include "winui/winapp.h"

// Shared fonts, created at start-up and read by every window.
extern CFont* g_pFontBold16;
extern CFont* g_pFontBold20;
extern CFont* g_pFontBoldItalic20;

class CVeltraApp : public CWinApp {
  public:
    BOOL InitInstance() override;
    int ExitInstance() override;

  private:
    void CreateSharedFonts();

    HANDLE m_hMutex = nullptr;
    winui::GdiplusSession m_gdiplus;
};
