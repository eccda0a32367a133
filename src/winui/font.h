// A GDI font owned by its object.
#pragma once

#include "winui/handles.h"

#include <string>

class CFont {
  public:
    bool CreateFont(int height, int weight, bool italic, const std::wstring& face);
    HFONT GetSafeHandle() const { return m_font.get(); }
    operator HFONT() const { return m_font.get(); }

  private:
    winui::UniqueFont m_font;
};

namespace winui {

// Width in pixels of a text written in the font on the window's screen.
int TextWidth(HWND wnd, HFONT font, const std::wstring& text);

} // namespace winui
