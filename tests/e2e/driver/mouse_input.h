// Mouse clicks through the system's input queue, as a real mouse makes them.
#pragma once

#include "winui/win32.h"

// Moves the pointer to the screen point and presses the left button `clicks` times.
bool ClickAtScreenPoint(POINT point, int clicks);
