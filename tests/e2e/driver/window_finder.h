// Finding the windows of the program under test.
#pragma once

#include "winui/win32.h"

#include <string>
#include <vector>

// A window query: "title=TEXT" (top-level dialog with that exact title),
// "exe=NAME" (visible top-level dialog of a process with that program file
// name, letter case ignored), or "box" (a message box).
struct WindowQuery {
    enum class Kind { Title, Exe, MessageBox } kind;
    std::wstring value;
};

bool ParseWindowQuery(const std::wstring& text, WindowQuery& query);
std::vector<HWND> FindWindows(const WindowQuery& query);
// Polls until a window matches or timeoutMs passes; null on time-out.
HWND WaitForWindow(const WindowQuery& query, DWORD timeoutMs);
bool WaitForNoWindow(const WindowQuery& query, DWORD timeoutMs);
