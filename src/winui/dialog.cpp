/*
 * Runs dialogs from templates with CreateDialogParamW in every case. A modal dialog gets a loop of
 * its own in DoModal, which runs until EndDialog sets m_bEnded; PumpMessage offers each message
 * first to the bound objects on the path from its target up to the dialog. DialogProc binds the
 * object on WM_INITDIALOG and passes the message to OnMessage, whose switch calls the virtual
 * handlers. A handled result goes back either as the return value or through DWLP_MSGRESULT,
 * depending on ReturnsDirectly.
 */
#include "winui/dialog.h"

#include "winui/handles.h"

#include <windowsx.h>

namespace {

// Messages whose result a dialog procedure returns directly instead of
// through DWLP_MSGRESULT.
bool ReturnsDirectly(UINT msg) {
    // For these messages the dialog manager takes the procedure's return value itself as the
    // answer; every other handled message must store its result in DWLP_MSGRESULT and return TRUE.
    switch (msg) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG:
        return true;
    default:
        return false;
    }
}

} // namespace

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

// Unbind clears m_hWnd, so the handle is kept in a local to destroy the window after the binding
// is gone.
CDialog::~CDialog() {
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        HWND wnd = m_hWnd;
        Unbind();
        ::DestroyWindow(wnd);
    }
}

// Returns -1 when the dialog cannot be created; otherwise the value given to EndDialog, which is
// IDCANCEL if EndDialog was never called.
INT_PTR CDialog::DoModal() {
    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    // The flags are set before creation so that handlers run during WM_INITDIALOG already see a
    // modal dialog, and so that a second DoModal on the same object runs its loop again.
    m_bModal = true;
    m_bEnded = false;
    HWND wnd = ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(m_nIDTemplate),
                                    owner, DialogProc, reinterpret_cast<LPARAM>(this));
    if (!wnd)
        return -1;
    // The owner is disabled only after creation succeeded, so a failed dialog never leaves it
    // disabled.
    if (owner)
        ::EnableWindow(owner, FALSE);
    // A dialog that ended in its initialisation is never shown.
    if (!m_bEnded)
        ::ShowWindow(wnd, SW_SHOW);

    MSG msg;
    while (!m_bEnded) {
        BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        // GetMessageW returns 0 for WM_QUIT, which is posted again so that the outer loop ends
        // too; -1 is an error and just leaves the loop.
        if (got <= 0) {
            if (got == 0)
                ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // True from PumpMessage means the message was consumed and is neither translated nor
        // dispatched.
        if (!PumpMessage(msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }

    // The owner is enabled again before the dialog is destroyed, so that activation can return to
    // it rather than to another window.
    if (owner) {
        ::EnableWindow(owner, TRUE);
        ::SetActiveWindow(owner);
    }
    if (m_hWnd) {
        HWND self = m_hWnd;
        Unbind();
        ::DestroyWindow(self);
    }
    return m_nResult;
}

// Offers the message to the bound windows from its target up to this dialog.
bool CDialog::PumpMessage(MSG& msg) {
    // Example: a key pressed in an edit control on a page of this dialog goes to the edit's object
    // if bound, then to the page, which swallows Escape and Return, then to this dialog, where the
    // walk stops. The first PreTranslateMessage that returns true ends the walk.
    for (HWND h = msg.hwnd; h; h = ::GetParent(h)) {
        if (CWnd* wnd = FromHandlePermanent(h); wnd && wnd->PreTranslateMessage(&msg))
            return true;
        if (h == m_hWnd)
            return false;
    }
    // Only reached when the walk never met this dialog, such as a message for another window or a
    // thread message with no window.
    return m_hWnd && ::IsDialogMessageW(m_hWnd, &msg);
}

bool CDialog::Create(UINT templateId, CWnd* parent) {
    m_nIDTemplate = templateId;
    m_pParentWnd = parent;
    // Not modal: OnCommand leaves IDOK and IDCANCEL alone and PreTranslateMessage does not run
    // IsDialogMessageW.
    m_bModal = false;
    HWND wnd = ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId),
                                    parent ? parent->m_hWnd : nullptr, DialogProc,
                                    reinterpret_cast<LPARAM>(this));
    return wnd != nullptr;
}

// Only marks the end and hides the dialog; DoModal's loop sees the flag and destroys the window.
void CDialog::EndDialog(INT_PTR result) {
    m_nResult = result;
    m_bEnded = true;
    if (m_hWnd)
        ::ShowWindow(m_hWnd, SW_HIDE);
    // Wake the modal loop if the call came from outside its dispatch.
    ::PostMessageW(m_hWnd, WM_NULL, 0, 0);
}

bool CDialog::PreTranslateMessage(MSG* msg) {
    // A child dialog leaves keyboard navigation to the modal dialog whose walk reaches it.
    return m_bModal && ::IsDialogMessageW(m_hWnd, msg);
}

void CDialog::OnOK() {
    // The data is exchanged before the dialog ends.
    DoDataExchange();
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

bool CDialog::OnCommand(WORD id, WORD, HWND) {
    // In a child dialog, IDOK and IDCANCEL fall through to the default handling instead of ending
    // anything.
    if (!m_bModal)
        return false;
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

std::optional<LRESULT> CDialog::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_INITDIALOG:
        // WM_INITDIALOG's result is returned directly; TRUE lets the system set the focus.
        return OnInitDialog();
    case WM_COMMAND:
        if (OnCommand(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp)))
            return 0;
        break;
    case WM_NOTIFY: {
        // A control that draws or answers for itself gets its notification first.
        auto* header = reinterpret_cast<NMHDR*>(lp);
        // The notifying control's object, when it is bound and is not this dialog, may answer
        // first through OnChildNotify and its result.
        LRESULT result = 0;
        if (CWnd* control = FromHandlePermanent(header->hwndFrom);
            control && control != this && control->OnChildNotify(msg, wp, lp, &result))
            return result;
        // OnNotify's nullopt passes the notification on to the default handling.
        return OnNotify(header);
    }
    // WM_DRAWITEM names its control in hwndItem; WM_CTLCOLORLISTBOX passes the list box handle in
    // lp.
    case WM_DRAWITEM:
    case WM_CTLCOLORLISTBOX: {
        // Owner-drawn and coloured controls answer for themselves.
        const HWND from = msg == WM_DRAWITEM ? reinterpret_cast<const DRAWITEMSTRUCT*>(lp)->hwndItem
                                             : reinterpret_cast<HWND>(lp);
        LRESULT result = 0;
        if (CWnd* control = FromHandlePermanent(from);
            control && control != this && control->OnChildNotify(msg, wp, lp, &result))
            return result;
        // Unanswered, both messages go on to the default handling.
        break;
    }
    case WM_SIZE:
        OnSize(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp));
        return 0;
    case WM_PAINT:
        if (OnPaint())
            return 0;
        break;
    case WM_ERASEBKGND:
        // TRUE tells the system the background is erased.
        if (OnEraseBkgnd(reinterpret_cast<HDC>(wp)))
            return TRUE;
        break;
    case WM_TIMER:
        OnTimer(wp);
        return 0;
    case WM_LBUTTONDOWN:
        if (OnLButtonDown(static_cast<UINT>(wp), POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}))
            return 0;
        break;
    case WM_CLOSE:
        if (OnClose())
            return 0;
        break;
    case WM_DESTROY:
        // OnDestroy is only told; the message still goes on to the default handling.
        OnDestroy();
        break;
    default:
        break;
    }
    return std::nullopt;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    // creating is set only for WM_INITDIALOG, whose lp carries the this passed to
    // CreateDialogParamW.
    CWnd* creating = msg == WM_INITDIALOG ? reinterpret_cast<CDialog*>(lp) : nullptr;
    return Dispatch(
        wnd, msg, creating,
        [&](CWnd& self) -> LRESULT {
            const std::optional<LRESULT> result =
                static_cast<CDialog&>(self).OnMessage(msg, wp, lp);
            // FALSE from a dialog procedure lets the system's default dialog handling process the
            // message.
            if (!result)
                return FALSE;
            if (ReturnsDirectly(msg))
                return *result;
            ::SetWindowLongPtrW(wnd, DWLP_MSGRESULT, *result);
            return TRUE;
        },
        [] { return LRESULT{FALSE}; });
}

bool CDialog::PaintMinimisedIcon(HICON icon) {
    if (!::IsIconic(m_hWnd))
        return false;
    // Painting begins only once the window is known to be minimised, so nothing is validated
    // otherwise.
    winui::PaintScope paint(m_hWnd);
    ::SendMessageW(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(paint.dc()), 0);
    const RECT client = GetClientRect();
    // The +1 puts an odd leftover pixel on the left: a client 41 wide with a 32-pixel icon gives
    // (41 - 32 + 1) / 2 = 5.
    const int x = (client.right - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    ::DrawIcon(paint.dc(), x, y, icon);
    return true;
}
