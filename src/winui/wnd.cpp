/*
 * Binds window handles to their objects and routes subclassed controls to those objects. Bind and
 * Unbind update a process-wide map guarded by a mutex, and FromHandlePermanent looks a handle up
 * in it. SubclassDlgItem installs SubclassProc on a control with this as its data and binds the
 * control, so that its messages reach WindowProc; DefWindowProc then goes on along the subclass
 * chain. The destructor removes the subclass before the binding, because Unsubclass needs the
 * handle that Unbind clears.
 */
#include "winui/wnd.h"

#include <mutex>
#include <unordered_map>

namespace {

// Bound windows and their objects, kept in the process: the dialogs look the
// object up for every message, and a window property costs a round trip to
// the Wine server each time (a list filled row by row notifies once per row).
class CBindings {
  public:
    CWnd* Find(HWND wnd) {
        std::lock_guard lock(m_lock);
        const auto found = m_map.find(wnd);
        return found == m_map.end() ? nullptr : found->second;
    }
    void Add(HWND wnd, CWnd* object) {
        std::lock_guard lock(m_lock);
        // A second Add for the same handle replaces the earlier object.
        m_map[wnd] = object;
    }
    void Remove(HWND wnd, const CWnd* object) {
        std::lock_guard lock(m_lock);
        // The entry is erased only while it still names this object, so an object unbinding late
        // does not drop a newer binding of the same handle.
        if (const auto found = m_map.find(wnd); found != m_map.end() && found->second == object)
            m_map.erase(found);
    }

  private:
    std::mutex m_lock;
    std::unordered_map<HWND, CWnd*> m_map;
};

// Never destroyed, so that a window object outliving static destruction can still unbind.
CBindings& Bindings() {
    static auto* bindings = new CBindings;
    return *bindings;
}

} // namespace

CWnd::~CWnd() {
    Unsubclass();
    Unbind();
}

CWnd* CWnd::FromHandlePermanent(HWND wnd) {
    return wnd ? Bindings().Find(wnd) : nullptr;
}

bool CWnd::PreTranslateMessage(MSG*) {
    return false;
}

void CWnd::Bind(HWND wnd) {
    m_hWnd = wnd;
    Bindings().Add(wnd, this);
}

void CWnd::Unbind() {
    if (m_hWnd)
        Bindings().Remove(m_hWnd, this);
    m_hWnd = nullptr;
}

bool CWnd::SubclassDlgItem(int id, const CWnd& parent) {
    HWND control = parent.GetDlgItem(id);
    // Fails when the parent has no such control or when this object already subclasses one.
    if (!control || m_bSubclassed)
        return false;
    // Subclass id 0 and this as the reference data; Unsubclass removes it with the same procedure
    // and id.
    if (!::SetWindowSubclass(control, SubclassProc, 0, reinterpret_cast<DWORD_PTR>(this)))
        return false;
    m_bSubclassed = true;
    // The control is bound only after the subclass is in place.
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
    // A subclassed control passes the message on along its subclass chain; any other window gets
    // the system's default handling.
    return m_bSubclassed ? ::DefSubclassProc(m_hWnd, msg, wp, lp)
                         : ::DefWindowProcW(m_hWnd, msg, wp, lp);
}

LRESULT CALLBACK CWnd::SubclassProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
    // Bound by SubclassDlgItem.
    return Dispatch(
        wnd, msg, nullptr, [&](CWnd& self) { return self.WindowProc(msg, wp, lp); },
        [&] { return ::DefSubclassProc(wnd, msg, wp, lp); });
}

void CWnd::Unsubclass() {
    if (m_bSubclassed && m_hWnd)
        ::RemoveWindowSubclass(m_hWnd, SubclassProc, 0);
    // The flag is cleared even when there was no window, leaving the object ready for another
    // SubclassDlgItem.
    m_bSubclassed = false;
}

std::wstring WindowText(HWND wnd) {
    // The reported length may exceed the text, so the string is trimmed to the count copied: a
    // length of 5 gives a buffer of 6, and 5 copied gives five characters.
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
    // A missing control gives a null handle, and so an empty string.
    return WindowText(GetDlgItem(id));
}

// The rectangle's corners become a position and a width and height.
void CWnd::MoveWindow(const RECT& rc, bool repaint) const {
    ::MoveWindow(m_hWnd, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                 repaint ? TRUE : FALSE);
}

RECT CWnd::GetClientRect() const {
    RECT rc{};
    ::GetClientRect(m_hWnd, &rc);
    return rc;
}
