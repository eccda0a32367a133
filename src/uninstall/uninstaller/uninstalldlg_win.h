// The uninstaller's dialog. All the work runs in its initialisation, which
// ends the dialog before it is ever shown.
#pragma once

#include "winui/dialog.h"

#include <string>

class CUninstallDlg : public CDialog {
  public:
    explicit CUninstallDlg(std::wstring installationFolder);

  protected:
    BOOL OnInitDialog() override;

  private:
    std::wstring m_strInstallFolder;
};
