#include "winui/wnd.h"

namespace {
const wchar_t kBindingProperty[] = L"OvaloWndObject";
}

CWnd::~CWnd() {
    Unsubclass();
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

bool CWnd::SubclassDlgItem(int id, const CWnd& parent) {
    HWND control = parent.GetDlgItem(id);
    if (!control || m_bSubclassed)
        return false;
    if (!::SetWindowSubclass(control, SubclassProc, 0, reinterpret_cast<DWORD_PTR>(this)))
        return false;
    m_bSubclassed = true;
    Bind(control);
    return true;
}

bool CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) {
    return false;
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    return DefWindowProc(msg, wp, lp);
}

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    return ::DefSubclassProc(m_hWnd, msg, wp, lp);
}

LRESULT CALLBACK CWnd::SubclassProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                    DWORD_PTR data) {
    auto* self = reinterpret_cast<CWnd*>(data);
    if (msg == WM_NCDESTROY) {
        self->Unsubclass();
        self->Unbind();
        return ::DefSubclassProc(wnd, msg, wp, lp);
    }
    try {
        return self->WindowProc(msg, wp, lp);
    } catch (...) {
        // No exception may cross the window procedure.
        return ::DefSubclassProc(wnd, msg, wp, lp);
    }
}

void CWnd::Unsubclass() {
    if (m_bSubclassed && m_hWnd)
        ::RemoveWindowSubclass(m_hWnd, SubclassProc, 0);
    m_bSubclassed = false;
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
