// The uninstaller: a check of its folder, one confirmation, then the dialog
// that does the work.
#pragma once

#include "winui/winapp.h"

class CUninstallApp : public CWinApp {
  public:
    BOOL InitInstance() override;
};
