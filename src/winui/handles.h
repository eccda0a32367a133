// Move-only owners for Windows handles and GDI objects.
#pragma once

#include "winui/win32.h"

#include <utility>

namespace winui {

// Invalid is the value that counts as empty and is never closed; it defaults to Handle{}, the null
// handle.
template <class Handle, class Close, Handle Invalid = Handle{}> class UniqueHandle {
  public:
    UniqueHandle() = default;
    // Takes ownership of h; passing Invalid gives an empty owner.
    explicit UniqueHandle(Handle h) : m_h(h) {}
    ~UniqueHandle() { reset(); }
    // The source is left empty, so only one owner ever closes the handle.
    UniqueHandle(UniqueHandle&& other) noexcept : m_h(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        // Self-assignment leaves the object unchanged.
        if (this != &other)
            reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Handle get() const { return m_h; }
    explicit operator bool() const { return m_h != Invalid; }
    // Hands the handle back without closing it, leaving this owner empty.
    Handle release() { return std::exchange(m_h, Invalid); }
    // The handle held until now is closed before the new one is stored.
    void reset(Handle h = Invalid) {
        if (m_h != Invalid)
            Close{}(m_h);
        m_h = h;
    }

  private:
    Handle m_h = Invalid;
};

struct CloseGdiObject {
    // DeleteObject serves the font, bitmap, brush and pen owners alike.
    void operator()(HGDIOBJ h) const { ::DeleteObject(h); }
};
struct CloseDc {
    void operator()(HDC h) const { ::DeleteDC(h); }
};
struct CloseKernelHandle {
    void operator()(HANDLE h) const { ::CloseHandle(h); }
};
struct CloseModule {
    void operator()(HMODULE h) const { ::FreeLibrary(h); }
};
struct CloseIcon {
    void operator()(HICON h) const { ::DestroyIcon(h); }
};

using UniqueFont = UniqueHandle<HFONT, CloseGdiObject>;
using UniqueBitmap = UniqueHandle<HBITMAP, CloseGdiObject>;
using UniqueBrush = UniqueHandle<HBRUSH, CloseGdiObject>;
using UniquePen = UniqueHandle<HPEN, CloseGdiObject>;
using UniqueDc = UniqueHandle<HDC, CloseDc>;
using UniqueKernelHandle = UniqueHandle<HANDLE, CloseKernelHandle>;
using UniqueModule = UniqueHandle<HMODULE, CloseModule>;

// Selects an object into a DC for the lifetime of the scope.
class ScopedSelect {
  public:
    // SelectObject returns the object previously selected, which the destructor puts back. Declare
    // this after the owners of the selected object, so that it is destroyed first and deselects
    // the object before it is deleted.
    ScopedSelect(HDC dc, HGDIOBJ object) : m_dc(dc), m_old(::SelectObject(dc, object)) {}
    ~ScopedSelect() { ::SelectObject(m_dc, m_old); }
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;

  private:
    HDC m_dc;
    HGDIOBJ m_old;
};

// BeginPaint/EndPaint pair.
class PaintScope {
  public:
    // BeginPaint validates the update region and EndPaint must follow for the same window;
    // PaintScope pairs them.
    explicit PaintScope(HWND wnd) : m_wnd(wnd) { m_dc = ::BeginPaint(wnd, &m_ps); }
    ~PaintScope() { ::EndPaint(m_wnd, &m_ps); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC dc() const { return m_dc; }

  private:
    HWND m_wnd;
    PAINTSTRUCT m_ps{};
    HDC m_dc;
};

// A window DC from GetDC, released at the end of the scope.
class WindowDc {
  public:
    // GetDC with a null window gives a DC for the screen.
    explicit WindowDc(HWND wnd) : m_wnd(wnd), m_dc(::GetDC(wnd)) {}
    // The DC is released against the same window it came from.
    ~WindowDc() { ::ReleaseDC(m_wnd, m_dc); }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const { return m_dc; }

  private:
    HWND m_wnd;
    HDC m_dc;
};

} // namespace winui
