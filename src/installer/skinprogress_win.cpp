#include "installer/skinprogress_win.h"

namespace {

constexpr wchar_t kClassName[] = L"OvaloSkinProgress";
constexpr int kSkinWidth = 9 * installer::kCellWidth;
constexpr int kSkinHeight = 16;

void RegisterClassOnce(WNDPROC procedure) {
    WNDCLASSW wc{};
    if (::GetClassInfoW(::GetModuleHandleW(nullptr), kClassName, &wc))
        return;
    wc.lpfnWndProc = procedure;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_WAIT);
    wc.lpszClassName = kClassName;
    ::RegisterClassW(&wc);
}

} // namespace

CSkinProgress::~CSkinProgress() {
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        ::KillTimer(m_hWnd, reinterpret_cast<UINT_PTR>(this));
        ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
        ::DestroyWindow(m_hWnd);
    }
}

RECT CSkinProgress::HostRect() const {
    RECT rc{};
    ::GetWindowRect(m_hHost, &rc);
    ::MapWindowPoints(nullptr, ::GetParent(m_hHost), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

bool CSkinProgress::Create(HWND host, HBITMAP skin) {
    if (!host)
        return false;
    m_hHost = host;
    RegisterClassOnce(WindowProc);
    m_rcLast = HostRect();
    m_hWnd = ::CreateWindowExW(WS_EX_STATICEDGE, kClassName, L"", WS_CHILD | WS_VISIBLE,
                               m_rcLast.left, m_rcLast.top, m_rcLast.right - m_rcLast.left,
                               m_rcLast.bottom - m_rcLast.top, ::GetParent(host), nullptr,
                               ::GetModuleHandleW(nullptr), this);
    if (!m_hWnd)
        return false;
    // Over the host, not under it.
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    m_font.reset(::CreateFontW(-24, 0, 0, 0, 600, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH | FF_SWISS, L"Arial"));
    PrepareSkin(skin, (m_rcLast.bottom - m_rcLast.top) - 2);
    ::SetTimer(m_hWnd, reinterpret_cast<UINT_PTR>(this), 500, nullptr);
    Refresh();
    return true;
}

// The skin stretched to the bar's inner height at unchanged width, in the
// screen's colour depth.
void CSkinProgress::PrepareSkin(HBITMAP skin, int height) {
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

LRESULT CALLBACK CSkinProgress::WindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lp);
        ::SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<CSkinProgress*>(::GetWindowLongPtrW(wnd, GWLP_USERDATA));
    if (!self)
        return ::DefWindowProcW(wnd, msg, wp, lp);
    switch (msg) {
    case WM_PAINT: {
        winui::PaintScope paint(wnd);
        self->Paint(paint.dc());
        return 0;
    }
    case WM_ERASEBKGND:
        self->Refresh();
        return TRUE;
    case WM_TIMER:
        if (wp == reinterpret_cast<UINT_PTR>(self)) {
            self->Refresh();
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
        // The strip drags the main window like the page under it.
        ::SendMessageW(::GetAncestor(wnd, GA_ROOT), WM_NCLBUTTONDOWN, HTCAPTION, lp);
        return 0;
    case WM_NCDESTROY:
        ::SetWindowLongPtrW(wnd, GWLP_USERDATA, 0);
        break;
    default:
        break;
    }
    return ::DefWindowProcW(wnd, msg, wp, lp);
}
