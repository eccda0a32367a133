// Application object of the installer: common controls, GDI+, the main window.
#pragma once

#include "winui/gdiplus.h"
#include "winui/winapp.h"

class CVeltraInstallApp : public CWinApp {
  public:
    BOOL InitInstance() override;
    int ExitInstance() override;

  private:
    winui::GdiplusSession m_gdiplus;
};
