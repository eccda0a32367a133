/*
 * Sends one batch to the input queue: an absolute pointer move, then at most two left-button press
 * and release pairs.
 */
#include "mouse_input.h"

bool ClickAtScreenPoint(POINT point, int clicks) {
    constexpr int kMostClicks = 2;
    INPUT mouse[1 + 2 * kMostClicks] = {};
    for (INPUT& input : mouse)
        input.type = INPUT_MOUSE;
    // Absolute moves count 0 to 65535 across the primary screen; for example, x 960 on a
    // 1920-pixel-wide screen gives 32768.
    mouse[0].mi.dx = point.x * 65536 / ::GetSystemMetrics(SM_CXSCREEN);
    mouse[0].mi.dy = point.y * 65536 / ::GetSystemMetrics(SM_CYSCREEN);
    mouse[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    UINT count = 1;
    for (int i = 0; i < clicks && i < kMostClicks; ++i) {
        mouse[count++].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        mouse[count++].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    }
    return ::SendInput(count, mouse, sizeof(INPUT)) == count;
}
