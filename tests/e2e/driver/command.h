// Commands of the test driver. Each file of an area registers its own:
//   static const CommandRegistration reg(L"name", Handler);
#pragma once

#include "winui/win32.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

using Args = std::vector<std::wstring>;
using CommandHandler = std::function<int(const Args&)>;

std::map<std::wstring, CommandHandler>& Commands();

struct CommandRegistration {
    CommandRegistration(const wchar_t* name, CommandHandler handler) {
        Commands()[name] = std::move(handler);
    }
};

constexpr DWORD kDefaultTimeoutMs = 30000;

// Output helpers.
void Print(const std::wstring& text);
long Number(const std::wstring& text);
DWORD Timeout(const Args& args, size_t index);
// The window named by args[index] (see window_finder.h), waited for.
HWND FindArg(const Args& args, size_t index, DWORD timeoutMs = kDefaultTimeoutMs);
// The text a window holds, asked of the window itself: GetWindowText does not
// ask a window of another process, so it misses what was typed into an edit.
std::wstring ControlText(HWND wnd);
// Control by id (0: the dialog itself).
HWND Control(HWND dialog, const std::wstring& id);
