// The removal helper's invisible window: it checks its command, waits for the
// uninstaller to end, removes the installation folder and tells the user.
#pragma once

#include "winui/dialog.h"

#include <string>

class CDovuzDlg : public CDialog {
  public:
    CDovuzDlg();

  protected:
    BOOL OnInitDialog() override;
    std::optional<LRESULT> OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    bool OnPaint() override;
    void OnTimer(UINT_PTR id) override;

  private:
    void RemoveAndReport();

    HICON m_hIcon;
    std::wstring m_strFolder;
    // Ticks at which the uninstaller was still listed.
    int m_nWaitTicks = 0;
};
