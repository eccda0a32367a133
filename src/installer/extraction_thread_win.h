// The extraction thread: unpacks the payload resource below the target and
// tells the copy page by posted messages only.
#pragma once

#include "winui/win32.h"

#include <cstdint>
#include <span>
#include <string>

namespace installer {

// The ZIP resource 133 as loaded (it stays loaded while the program runs);
// empty when missing.
std::span<const uint8_t> PayloadResource();

// Starts the thread at normal priority; it posts message to window with the
// copy codes and ends. False when the thread could not be started.
bool StartExtractionThread(HWND window, UINT message, const std::wstring& target);

} // namespace installer
