// Typing through the system's input queue, as a real keyboard does.
#pragma once

#include "winui/win32.h"

// Presses and releases one character as a Unicode key stroke.
bool TypeCharacter(wchar_t c);

// Puts the keyboard focus of the program's window thread on wnd, as a click would.
bool FocusFromOutside(HWND wnd);
