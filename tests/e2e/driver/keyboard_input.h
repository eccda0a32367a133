// Typing through the system's input queue, as a real keyboard does.
#pragma once

#include "winui/win32.h"

// Presses and releases one character as a Unicode key stroke.
bool TypeCharacter(wchar_t c);
