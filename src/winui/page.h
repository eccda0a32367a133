// A page: a child dialog of the main window that neither Escape nor Return
// closes, and whose background drags the main window.
#pragma once

#include "winui/dialog.h"

// Escape or Return pressed: keys that would end a dialog, which the main
// window and its pages swallow.
inline bool IsDialogEndKey(const MSG& msg) {
    return msg.message == WM_KEYDOWN && (msg.wParam == VK_ESCAPE || msg.wParam == VK_RETURN);
}

class CPageDialog : public CDialog {
  public:
    using CDialog::CDialog;

    bool PreTranslateMessage(MSG* msg) override {
        return IsDialogEndKey(*msg) || CDialog::PreTranslateMessage(msg);
    }

  protected:
    bool OnLButtonDown(UINT, POINT) override {
        if (HWND main = ::GetAncestor(m_hWnd, GA_ROOT))
            ::SendMessageW(main, WM_NCLBUTTONDOWN, HTCAPTION, 0);
        return false;
    }
};
