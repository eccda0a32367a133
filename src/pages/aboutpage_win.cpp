#include "pages/aboutpage_win.h"

#include "winui/buffered_paint.h"

namespace {

constexpr UINT kPictureResource = 211;
constexpr COLORREF kBackground = RGB(187, 187, 187);
// The picture's left edge lies this far left of the page; its top on the page's top.
constexpr int kPictureLeft = -40;

} // namespace

// Drawn off screen and copied in one piece, so the page does not flicker. The
// picture is decoded when the page is first drawn: it is hidden at start.
bool CAboutPage::OnEraseBkgnd(HDC dc) {
    if (!m_bPictureLoaded) {
        m_picture = winui::LoadPngResource(kPictureResource);
        m_bPictureLoaded = true;
    }
    const RECT client = GetClientRect();
    winui::PaintBuffered(dc, client, [&](HDC memory) {
        winui::UniqueBrush grey(::CreateSolidBrush(kBackground));
        ::FillRect(memory, &client, grey.get());
        if (!m_picture)
            return;
        Gdiplus::Graphics graphics(memory);
        // At its own pixel size, whatever resolution the file names.
        graphics.DrawImage(m_picture.get(), kPictureLeft, 0,
                           static_cast<INT>(m_picture->GetWidth()),
                           static_cast<INT>(m_picture->GetHeight()));
    });
    return true;
}
