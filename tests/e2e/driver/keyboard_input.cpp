/*
 * Types characters through the system input queue and moves keyboard focus into another program's
 * window by briefly sharing input with that window's thread.
 */
#include "keyboard_input.h"

bool TypeCharacter(wchar_t c) {
    INPUT keys[2] = {};
    for (INPUT& key : keys) {
        key.type = INPUT_KEYBOARD;
        key.ki.wScan = c;
        key.ki.dwFlags = KEYEVENTF_UNICODE;
    }
    keys[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    return ::SendInput(2, keys, sizeof(INPUT)) == 2;
}

bool FocusFromOutside(HWND wnd) {
    HWND main = ::GetAncestor(wnd, GA_ROOT);
    ::SetForegroundWindow(main);
    const DWORD own = ::GetCurrentThreadId();
    const DWORD target = ::GetWindowThreadProcessId(main, nullptr);
    // SetFocus only reaches windows on this thread's own input queue, so the queues are joined
    // first and parted right after.
    if (!::AttachThreadInput(own, target, TRUE))
        return false;
    ::SetFocus(wnd);
    ::AttachThreadInput(own, target, FALSE);
    return true;
}
