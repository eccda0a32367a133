// The restart helper's rules, apart from the process list and the shell: the
// argument check on its command line and the wait for the main program.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// The parameter string the main program starts the helper with.
inline constexpr wchar_t kRestartCommand[] = L"sjiiee7 ezphgr";
// The main program: the image name waited for and the file started again.
inline constexpr wchar_t kMainProgramFile[] = L"OvaloHD.exe";

// The argument as the helpers read it: the command line in lower case (A to Z
// only), from 6 characters after its first ".exe" (the marker, the closing
// quote of the path, one blank) to the end.
std::wstring HelperArgument(std::wstring_view commandLine);

// True when the command line asks for a restart.
bool IsRestartCommandLine(std::wstring_view commandLine);

// Image names compared as the helper does: upper-cased (a to z only), exactly.
bool SameImageName(std::wstring_view a, std::wstring_view b);

struct RestartWaitLimits {
    int pauseMs = 200;
    int maxScans = 101; // a match at a later scan gives up
};

enum class RestartWaitResult { ProgramGone, GaveUp };

// Scans until isRunning() says false, pausing between scans; gives up once
// the program is still listed after maxScans scans.
RestartWaitResult WaitForProgramEnd(const std::function<bool()>& isRunning,
                                    const std::function<void(int ms)>& pause,
                                    const RestartWaitLimits& limits = {});
