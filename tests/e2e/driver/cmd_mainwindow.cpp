// The main window: which page is shown, where its client area lies on the
// screen, and mouse presses as the system queues them.
#include "command.h"

#include <string>

namespace {

struct PageList {
    HWND main;
    std::wstring ids;
};

BOOL CALLBACK CollectVisiblePage(HWND child, LPARAM param) {
    auto* pages = reinterpret_cast<PageList*>(param);
    wchar_t name[16] = {};
    ::GetClassNameW(child, name, 16);
    if (::GetParent(child) == pages->main && std::wstring(name) == L"#32770" &&
        ::IsWindowVisible(child))
        pages->ids += (pages->ids.empty() ? L"" : L" ") + std::to_wstring(::GetDlgCtrlID(child));
    return TRUE;
}

// pages WINDOW: the control numbers (resource numbers) of the visible child
// dialogs, in z-order.
int Pages(const Args& args) {
    HWND wnd = FindArg(args, 1);
    if (!wnd)
        return 1;
    PageList pages{wnd, {}};
    ::EnumChildWindows(wnd, CollectVisiblePage, reinterpret_cast<LPARAM>(&pages));
    Print(pages.ids);
    return 0;
}

// client WINDOW [ID]: "X Y W H", the client area in screen coordinates.
int Client(const Args& args) {
    HWND wnd = FindArg(args, 1);
    HWND target = wnd && args.size() > 2 ? Control(wnd, args[2]) : wnd;
    if (!target)
        return 1;
    RECT rc{};
    ::GetClientRect(target, &rc);
    POINT origin{0, 0};
    ::ClientToScreen(target, &origin);
    Print(std::to_wstring(origin.x) + L" " + std::to_wstring(origin.y) + L" " +
          std::to_wstring(rc.right) + L" " + std::to_wstring(rc.bottom));
    return 0;
}

// press WINDOW ID [X Y]: a posted left-button press and release at client point
// (X, Y) of the control (default: its centre), as a mouse click is queued.
int Press(const Args& args) {
    HWND wnd = args.size() > 2 ? FindArg(args, 1) : nullptr;
    HWND target = wnd ? Control(wnd, args[2]) : nullptr;
    if (!target)
        return 1;
    RECT rc{};
    ::GetClientRect(target, &rc);
    POINT point{rc.right / 2, rc.bottom / 2};
    if (args.size() > 4)
        point = {static_cast<LONG>(Number(args[3])), static_cast<LONG>(Number(args[4]))};
    const LPARAM at = MAKELPARAM(point.x, point.y);
    // Posted: a press can open a modal loop (window move, message box).
    return ::PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, at) &&
                   ::PostMessageW(target, WM_LBUTTONUP, 0, at)
               ? 0
               : 1;
}

// set-text WINDOW ID TEXT: sets the text of a control (ID 0: the window title).
int SetText(const Args& args) {
    HWND wnd = args.size() > 3 ? FindArg(args, 1) : nullptr;
    HWND control = wnd ? Control(wnd, args[2]) : nullptr;
    DWORD_PTR result = 0;
    return control && ::SendMessageTimeoutW(control, WM_SETTEXT, 0,
                                            reinterpret_cast<LPARAM>(args[3].c_str()),
                                            SMTO_ABORTIFHUNG, 10000, &result)
               ? 0
               : 1;
}

const CommandRegistration kCommands[] = {
    {L"set-text", SetText},
    {L"pages", Pages},
    {L"client", Client},
    {L"press", Press},
};

} // namespace
