// Finding the windows of the program under test.
#pragma once

#include "winui/win32.h"

#include <string>
#include <vector>

// A window spec: "title=TEXT" (top-level dialog with that exact title),
// "exe=NAME" (visible top-level dialog of a process with that program file
// name, letter case ignored), or "box" (a message box).
struct WindowSpec {
    enum class Kind { Title, Exe, MessageBox } kind;
    std::wstring value;
};

bool ParseWindowSpec(const std::wstring& text, WindowSpec& spec);
std::vector<HWND> FindWindows(const WindowSpec& spec);
// Polls until a window matches or timeoutMs passes; null on time-out.
HWND WaitForWindow(const WindowSpec& spec, DWORD timeoutMs);
bool WaitForNoWindow(const WindowSpec& spec, DWORD timeoutMs);
