/*
 * Draws a picture button from one frame of a PNG strip and turns mouse and focus messages into
 * state changes. WindowProc feeds each mouse message to the ClrButtonState member, repaints when
 * the shown frame may change, and posts a completed click to the parent. Draw puts the parent's
 * background, the chosen strip frame and the focus rectangle together off screen. SetImage must
 * run before anything shows, since Draw paints nothing without a strip.
 */
#include "controls/clrbutton_win.h"

#include "winui/handles.h"

#include <uxtheme.h>

namespace {

const wchar_t kClassName[] = L"OvaloClrButton";
constexpr int kFocusInset = 3;

} // namespace

bool ClrButton::Create(DWORD style, const RECT& rc, CWnd* parent, UINT id) {
    return CreateCustom(kClassName, style, rc, parent, id);
}

bool ClrButton::SetImage(UINT pngResource) {
    // Resource 0 drops the strip, so later paints draw nothing.
    m_pStrip = pngResource ? winui::LoadPngResource(pngResource) : nullptr;
    Redraw();
    return true;
}

bool ClrButton::HasTabStop() const {
    // The style is read on each call, so a tab stop set after creation counts both for taking
    // focus on a press and for the focus rectangle.
    return (::GetWindowLongW(m_hWnd, GWL_STYLE) & WS_TABSTOP) != 0;
}

LRESULT ClrButton::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_PAINT: {
        winui::PaintScope paint(m_hWnd);
        Draw(paint.dc());
        return 0;
    }
    case WM_MOUSEMOVE:
        // Only the first move of a hover asks for a leave notification and repaints; later moves
        // change nothing.
        if (m_state.MouseMove()) {
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
            ::TrackMouseEvent(&track);
            Redraw();
        }
        break;
    case WM_MOUSELEAVE:
        m_state.MouseLeave();
        Redraw();
        // Answered here, without the default handling.
        return 0;
    case WM_LBUTTONDOWN:
        m_state.ButtonDown();
        if (HasTabStop())
            ::SetFocus(m_hWnd);
        Redraw();
        break;
    case WM_LBUTTONUP:
        // Posted rather than sent, so the parent handles the click after this message returns;
        // wParam carries the control's ID.
        if (m_state.ButtonUp()) {
            Redraw();
            ::PostMessageW(::GetParent(m_hWnd), UM_BUTTON_CLICKED,
                           static_cast<WPARAM>(::GetDlgCtrlID(m_hWnd)), 0);
        }
        break;
    case WM_SETFOCUS:
        m_bFocus = true;
        Redraw();
        break;
    case WM_KILLFOCUS:
        m_bFocus = false;
        Redraw();
        break;
    default:
        break;
    }
    return DefWindowProc(msg, wp, lp);
}

void ClrButton::Draw(HDC dc) {
    if (!m_pStrip)
        return;
    RECT rc = GetClientRect();
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;

    // Everything is drawn into a 32-bit memory bitmap the size of the client area and copied with
    // one BitBlt, so the window never shows the background without the frame.
    winui::UniqueDc memory(::CreateCompatibleDC(dc));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    winui::UniqueBitmap bitmap(::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!memory || !bitmap)
        return;
    {
        // The scope ends before the focus rectangle, so the bitmap is deselected before its handle
        // is released at the end of the function.
        winui::ScopedSelect select(memory.get(), bitmap.get());
        // The strip's transparent parts show the parent.
        ::DrawThemeParentBackground(m_hWnd, memory.get(), &rc);

        const StripFrameSpan frame =
            StripFrame(static_cast<int>(m_pStrip->GetWidth()), m_state.Frame());
        Gdiplus::Graphics graphics(memory.get());
        graphics.SetPageUnit(Gdiplus::UnitPixel);
        // The chosen frame, as tall as the strip, is stretched over the whole client area.
        graphics.DrawImage(m_pStrip.get(), Gdiplus::Rect(0, 0, width, height), frame.left, 0,
                           frame.width, static_cast<int>(m_pStrip->GetHeight()),
                           Gdiplus::UnitPixel);
        ::BitBlt(dc, 0, 0, width, height, memory.get(), 0, 0, SRCCOPY);
    }
    // Drawn straight on the window after the copy, 3 pixels inside the client edge.
    if (m_bFocus && HasTabStop()) {
        RECT focus = rc;
        ::InflateRect(&focus, -kFocusInset, -kFocusInset);
        ::DrawFocusRect(dc, &focus);
    }
}
