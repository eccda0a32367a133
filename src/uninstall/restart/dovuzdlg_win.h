// The restart helper's invisible window: checks the command line, waits for
// the main program to end, and one second later starts it again.
#pragma once

#include "winui/dialog.h"

class CDovuzDlg : public CDialog {
  public:
    enum { IDD = 102 };
    CDovuzDlg() : CDialog(IDD) {}

  protected:
    BOOL OnInitDialog() override;
    std::optional<LRESULT> OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    bool OnPaint() override;
    void OnTimer(UINT_PTR id) override;

  private:
    HICON m_hIcon = nullptr;
};
