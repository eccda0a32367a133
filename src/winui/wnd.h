// Non-owning window wrapper. A CWnd bound to its window (Bind) can be found
// again from the handle, which the message pump uses for pre-translation.
#pragma once

#include "winui/win32.h"

#include <string>

class CWnd {
  public:
    CWnd() = default;
    explicit CWnd(HWND wnd) : m_hWnd(wnd) {}
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    HWND GetSafeHwnd() const { return m_hWnd; }
    // Refers to an existing window (a dialog's control) without binding to it.
    void Attach(HWND wnd) { m_hWnd = wnd; }
    static CWnd* FromHandlePermanent(HWND wnd);

    // Return true to swallow the message before it is dispatched.
    virtual bool PreTranslateMessage(MSG* msg);

    // Routes the messages of a dialog's control through WindowProc and binds
    // the object to it, so that the dialog reflects the control's
    // notifications to OnChildNotify. Undone when the object goes.
    bool SubclassDlgItem(int id, const CWnd& parent);
    // A notification this window sent its parent, handed back by the parent;
    // true (with the result) when handled here.
    virtual bool OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);

    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
    std::wstring GetWindowText() const;
    void SetWindowText(const std::wstring& text) { ::SetWindowTextW(m_hWnd, text.c_str()); }
    std::wstring GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const std::wstring& text) {
        ::SetDlgItemTextW(m_hWnd, id, text.c_str());
    }
    void ShowWindow(int command) const { ::ShowWindow(m_hWnd, command); }
    void MoveWindow(const RECT& rc, bool repaint = true) const;
    void Invalidate(bool erase = true) const { ::InvalidateRect(m_hWnd, nullptr, erase); }
    RECT GetClientRect() const;
    void SetFont(HFONT font, bool redraw = true) const {
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw ? TRUE : FALSE);
    }
    // Off while a control is filled item by item, which is far faster.
    void SetRedraw(bool redraw) const { SendMessage(WM_SETREDRAW, redraw ? TRUE : FALSE); }
    LRESULT SendMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const {
        return ::SendMessageW(m_hWnd, msg, wp, lp);
    }
    bool PostMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const {
        return ::PostMessageW(m_hWnd, msg, wp, lp) != FALSE;
    }

  protected:
    void Bind(HWND wnd);
    void Unbind();

    // The one path of our window procedures. The object is the one being
    // created (bound here) or the one bound to the window; on WM_NCDESTROY it
    // lets go of the window. Messages without an object, WM_NCDESTROY and any
    // whose handler throws get fallback(): no exception crosses a window
    // procedure.
    template <class Handle, class Fallback>
    static LRESULT Dispatch(HWND wnd, UINT msg, CWnd* creating, Handle handle, Fallback fallback) {
        CWnd* self = creating ? creating : FromHandlePermanent(wnd);
        if (creating)
            creating->Bind(wnd);
        if (!self)
            return fallback();
        if (msg == WM_NCDESTROY) {
            self->Unsubclass();
            self->Unbind();
            return fallback();
        }
        try {
            return handle(*self);
        } catch (...) {
            return fallback();
        }
    }

    // Messages of a subclassed or custom window; the default is the window's
    // own handling (the control's, or the system's for a custom window).
    virtual LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT DefWindowProc(UINT msg, WPARAM wp, LPARAM lp);

  private:
    static LRESULT CALLBACK SubclassProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                         DWORD_PTR data);
    void Unsubclass();

    bool m_bSubclassed = false;
};

// Text of any window as a wide string.
std::wstring WindowText(HWND wnd);
