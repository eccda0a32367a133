/*
 * Gives self-drawn windows their own class and object. CreateCustom registers the class under the
 * given name and creates a child window, passing the object as the creation parameter. CustomProc
 * reads the object back at WM_NCCREATE, and Dispatch then routes each message to the object's
 * WindowProc, or to DefWindowProcW. The destructor removes the binding before destroying the
 * window.
 */
#include "winui/custom_wnd.h"

CCustomWnd::~CCustomWnd() {
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        HWND wnd = m_hWnd;
        Unbind();
        ::DestroyWindow(wnd);
    }
}

bool CCustomWnd::CreateCustom(const wchar_t* className, DWORD style, const RECT& rc, CWnd* parent,
                              UINT id, DWORD exStyle, const wchar_t* cursor) {
    // A child window needs a parent, so a null parent fails before any class is registered.
    if (!parent)
        return false;
    WNDCLASSW wc{};
    wc.lpfnWndProc = CustomProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    if (cursor)
        wc.hCursor = ::LoadCursorW(nullptr, cursor);
    wc.lpszClassName = className;
    // A second window of the same name finds its class already registered, which is not an error;
    // the class keeps the cursor of the first registration, so a later call with another cursor
    // does not change it.
    if (!::RegisterClassW(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return false;
    HWND wnd = ::CreateWindowExW(exStyle, className, nullptr, style, rc.left, rc.top,
                                 rc.right - rc.left, rc.bottom - rc.top, parent->m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                 ::GetModuleHandleW(nullptr), this);
    return wnd != nullptr;
}

LRESULT CALLBACK CCustomWnd::CustomProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    // lpCreateParams carries the this given to CreateWindowExW; only WM_NCCREATE supplies an
    // object to bind.
    CWnd* creating =
        msg == WM_NCCREATE
            ? static_cast<CCustomWnd*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams)
            : nullptr;
    return Dispatch(
        wnd, msg, creating,
        [&](CWnd& self) { return static_cast<CCustomWnd&>(self).WindowProc(msg, wp, lp); },
        [&] { return ::DefWindowProcW(wnd, msg, wp, lp); });
}
