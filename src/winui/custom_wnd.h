// Base of the windows that draw and handle themselves (picture button, the
// installer's progress strip): a window class of their own, registered on
// first use, and the object bound from WM_NCCREATE on. A subclass handles its
// messages in WindowProc, whose default is the system's handling.
#pragma once

#include "winui/wnd.h"

class CCustomWnd : public CWnd {
  public:
    // Destroys the window if it is still there.
    ~CCustomWnd() override;

  protected:
    // A child window of the class: no class style, brush or icon; the cursor
    // is one of the system's (none of its own when null).
    bool CreateCustom(const wchar_t* className, DWORD style, const RECT& rc, CWnd* parent, UINT id,
                      DWORD exStyle = 0, const wchar_t* cursor = nullptr);

  private:
    static LRESULT CALLBACK CustomProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
};
