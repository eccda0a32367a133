// The smallest dialog program: one empty modal dialog the size of the main
// window, for the start-up benchmark to compare against.
#include <windows.h>

#include <commctrl.h>

namespace {

INT_PTR CALLBACK DialogProc(HWND wnd, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_CLOSE) {
        ::EndDialog(wnd, 0);
        return TRUE;
    }
    return msg == WM_INITDIALOG;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    return static_cast<int>(
        ::DialogBoxParamW(instance, MAKEINTRESOURCEW(102), nullptr, DialogProc, 0));
}
