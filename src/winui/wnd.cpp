#include "winui/wnd.h"

namespace {
const wchar_t kBindingProperty[] = L"OvaloWndObject";
}

CWnd::~CWnd() {
    Unbind();
}

CWnd* CWnd::FromHandlePermanent(HWND wnd) {
    return wnd ? static_cast<CWnd*>(::GetPropW(wnd, kBindingProperty)) : nullptr;
}

bool CWnd::PreTranslateMessage(MSG*) {
    return false;
}

void CWnd::Bind(HWND wnd) {
    m_hWnd = wnd;
    ::SetPropW(wnd, kBindingProperty, this);
}

void CWnd::Unbind() {
    if (m_hWnd && ::IsWindow(m_hWnd) && FromHandlePermanent(m_hWnd) == this)
        ::RemovePropW(m_hWnd, kBindingProperty);
    m_hWnd = nullptr;
}

std::wstring WindowText(HWND wnd) {
    int length = ::GetWindowTextLengthW(wnd);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    int copied = ::GetWindowTextW(wnd, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

std::wstring CWnd::GetWindowText() const {
    return WindowText(m_hWnd);
}

std::wstring CWnd::GetDlgItemText(int id) const {
    return WindowText(GetDlgItem(id));
}

void CWnd::MoveWindow(const RECT& rc, bool repaint) const {
    ::MoveWindow(m_hWnd, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                 repaint ? TRUE : FALSE);
}

RECT CWnd::GetClientRect() const {
    RECT rc{};
    ::GetClientRect(m_hWnd, &rc);
    return rc;
}
