// The removal helper: one invisible dialog, then the program ends.
#pragma once

#include "winui/winapp.h"

class CDovuzApp : public CWinApp {
  public:
    BOOL InitInstance() override;
};
