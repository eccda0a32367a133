/*
 * Owns one GDI font, which CreateFont replaces, and measures text widths. Through reset, each
 * CreateFont deletes the font held before, even when the new one cannot be made, and the object is
 * left empty then. TextWidth selects the font into the window's DC for the measurement only.
 */
#include "winui/font.h"

bool CFont::CreateFont(int height, int weight, bool italic, const std::wstring& face) {
    // Width 0 lets GDI match the width to the height; a negative height asks for that character
    // height and a positive one for that cell height.
    m_font.reset(::CreateFontW(height, 0, 0, 0, weight, italic ? TRUE : FALSE, FALSE, FALSE,
                               DEFAULT_CHARSET, OUT_RASTER_PRECIS, CLIP_DEFAULT_PRECIS,
                               PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str()));
    return static_cast<bool>(m_font);
}

int winui::TextWidth(HWND wnd, HFONT font, const std::wstring& text) {
    winui::WindowDc dc(wnd);
    winui::ScopedSelect select(dc.get(), font);
    SIZE size{};
    if (!::GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size))
        return 0;
    return size.cx;
}
