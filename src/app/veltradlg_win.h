// The main window.
#pragma once

#include "winui/dialog.h"

class CVeltraDlg : public CDialog {
  public:
    CVeltraDlg();

  protected:
    BOOL OnInitDialog() override;
};
