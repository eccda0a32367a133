// Non-owning wrapper of a combo box.
#pragma once

#include "winui/wnd.h"

#include <string>

class CComboBox : public CWnd {
  public:
    int AddString(const std::wstring& text) const {
        return static_cast<int>(
            SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
    }
    int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    std::wstring GetLBText(int index) const;
    // Selects characters start to end of the edit field; start == end places the caret.
    void SetEditSel(int start, int end) const {
        SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(start, end));
    }
};
