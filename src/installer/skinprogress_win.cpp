/*
 * Implements the skinned progress bar as a child window kept over a host control's rectangle.
 * Create scales the skin to the bar's inner height once and starts a half-second timer. Refresh is
 * driven by that timer, by erasing and by position changes. It follows the host's moves and
 * invalidates only when the geometry or text changed. Paint then builds the frame off-screen and
 * copies it in one blit.
 */
#include "installer/skinprogress_win.h"

namespace {

constexpr wchar_t kClassName[] = L"OvaloSkinProgress";
// Nine cells side by side, each kCellWidth wide, so the source skin is 90 pixels wide and 16 tall.
constexpr int kSkinWidth = 9 * installer::kCellWidth;
constexpr int kSkinHeight = 16;

} // namespace

CSkinProgress::~CSkinProgress() {
    // The timer id is this object's address, which WindowProc compares to recognise its own timer.
    if (m_hWnd && ::IsWindow(m_hWnd))
        ::KillTimer(m_hWnd, reinterpret_cast<UINT_PTR>(this));
}

RECT CSkinProgress::HostRect() const {
    RECT rc{};
    ::GetWindowRect(m_hHost, &rc);
    ::MapWindowPoints(nullptr, ::GetParent(m_hHost), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

bool CSkinProgress::Create(CWnd* parent, HWND host, HBITMAP skin) {
    if (!host)
        return false;
    m_hHost = host;
    m_rcLast = HostRect();
    if (!CreateCustom(kClassName, WS_CHILD | WS_VISIBLE, m_rcLast, parent, 0, WS_EX_STATICEDGE,
                      IDC_WAIT))
        return false;
    // Over the host, not under it.
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    m_font.reset(::CreateFontW(-24, 0, 0, 0, 600, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH | FF_SWISS, L"Arial"));
    // Minus 2 for the one-pixel static edge at the top and at the bottom; a 20-pixel host gives
    // 18-pixel cells.
    PrepareSkin(skin, (m_rcLast.bottom - m_rcLast.top) - 2);
    ::SetTimer(m_hWnd, reinterpret_cast<UINT_PTR>(this), 500, nullptr);
    Refresh();
    return true;
}

// The skin stretched to the bar's inner height at unchanged width, in the
// screen's colour depth.
void CSkinProgress::PrepareSkin(HBITMAP skin, int height) {
    // Without a skin or a positive height, m_cells stays empty and Paint draws only the background
    // and the text.
    if (!skin || height <= 0)
        return;
    winui::WindowDc screen(nullptr);
    m_cells.reset(::CreateCompatibleBitmap(screen.get(), kSkinWidth, height));
    winui::UniqueDc source(::CreateCompatibleDC(screen.get()));
    winui::UniqueDc target(::CreateCompatibleDC(screen.get()));
    winui::ScopedSelect fromSkin(source.get(), skin);
    winui::ScopedSelect toCells(target.get(), m_cells.get());
    ::SetStretchBltMode(target.get(), COLORONCOLOR);
    ::StretchBlt(target.get(), 0, 0, kSkinWidth, height, source.get(), 0, 0, kSkinWidth,
                 kSkinHeight, SRCCOPY);
}

void CSkinProgress::SetShowPercent(bool show) {
    m_bShowPercent = show;
    Refresh();
}

int CSkinProgress::SetStep(int step) {
    return m_state.SetStep(step);
}

int CSkinProgress::StepIt() {
    int previous = m_state.StepIt();
    Refresh();
    return previous;
}

int CSkinProgress::SetPos(int position, bool refresh) {
    int previous = m_state.SetPos(position);
    if (refresh)
        Refresh();
    return previous;
}

void CSkinProgress::Refresh() {
    if (!m_hWnd)
        return;
    RECT host = HostRect();
    // A moved or resized host is followed first. The repaint recomputes geometry from the new
    // client width, and the change check waits for the next call.
    if (!::EqualRect(&host, &m_rcLast)) {
        m_rcLast = host;
        ::MoveWindow(m_hWnd, host.left, host.top, host.right - host.left, host.bottom - host.top,
                     TRUE);
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return;
    }
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    installer::StripGeometry geometry =
        installer::ComputeStripGeometry(client.right, m_state.Position());
    std::wstring text = m_bShowPercent ? m_state.PercentText() : std::wstring();
    // Comparing with the last values keeps the timer from repainting an unchanged bar every half
    // second.
    if (geometry != m_lastGeometry || text != m_lastText) {
        m_lastGeometry = geometry;
        m_lastText = text;
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    }
}

void CSkinProgress::Paint(HDC target) {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const int width = client.right, height = client.bottom;
    winui::UniqueDc canvas(::CreateCompatibleDC(target));
    winui::UniqueBitmap frame(::CreateCompatibleBitmap(target, width, height));
    winui::ScopedSelect selectFrame(canvas.get(), frame.get());
    ::FillRect(canvas.get(), &client, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));

    if (m_cells) {
        winui::UniqueDc cells(::CreateCompatibleDC(target));
        winui::ScopedSelect selectCells(cells.get(), m_cells.get());
        auto geometry = installer::ComputeStripGeometry(width, m_state.Position());
        // Each cell is copied at full kCellWidth and height from column cell*kCellWidth of
        // m_cells.
        for (const installer::PlacedCell& placed : installer::ComposeStrip(geometry))
            ::BitBlt(canvas.get(), placed.x, 0, installer::kCellWidth, height, cells.get(),
                     placed.cell * installer::kCellWidth, 0, SRCCOPY);
    }
    if (m_bShowPercent) {
        winui::ScopedSelect selectFont(canvas.get(), m_font.get());
        ::SetBkMode(canvas.get(), TRANSPARENT);
        ::SetTextColor(canvas.get(), RGB(0, 0, 0));
        std::wstring text = m_state.PercentText();
        ::DrawTextW(canvas.get(), text.c_str(), -1, &client,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    ::BitBlt(target, 0, 0, width, height, canvas.get(), 0, 0, SRCCOPY);
}

LRESULT CSkinProgress::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_PAINT: {
        winui::PaintScope paint(m_hWnd);
        Paint(paint.dc());
        return 0;
    }
    case WM_ERASEBKGND:
        // Returning TRUE skips background erasing because Paint fills every pixel itself; erasing
        // also serves as one more refresh trigger.
        Refresh();
        return TRUE;
    case WM_TIMER:
        if (wp == reinterpret_cast<UINT_PTR>(this)) {
            Refresh();
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
        // The strip drags the main window like the page under it.
        ::SendMessageW(::GetAncestor(m_hWnd, GA_ROOT), WM_NCLBUTTONDOWN, HTCAPTION, lp);
        return 0;
    default:
        break;
    }
    return DefWindowProc(msg, wp, lp);
}
