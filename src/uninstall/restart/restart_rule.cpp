/*
 * Reads the helper's argument from its command line and runs the wait for the main program. The
 * wait takes the process check and the pause as functions, so the rule itself needs neither a
 * process list nor a clock.
 */
#include "uninstall/restart/restart_rule.h"

namespace {

// Characters from the start of ".exe" to the start of the argument.
constexpr std::ptrdiff_t kArgumentOffset = 6;

wchar_t LowerAscii(wchar_t c) {
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

wchar_t UpperAscii(wchar_t c) {
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

} // namespace

std::wstring HelperArgument(std::wstring_view commandLine) {
    std::wstring lower(commandLine);
    for (wchar_t& c : lower)
        c = LowerAscii(c);
    const size_t found = lower.find(L".exe");
    const std::ptrdiff_t marker =
        found == std::wstring::npos ? -1 : static_cast<std::ptrdiff_t>(found);
    const std::ptrdiff_t length = static_cast<std::ptrdiff_t>(lower.size());
    // Example: for "C:\x\Dovuz.exe" ab the length is 19 and ".exe" starts at 11, so count is 19 -
    // 11 - 6 = 2 and the argument is "ab". Without ".exe" the marker is -1 and the result is all
    // but the first five characters.
    const std::ptrdiff_t count = length - marker - kArgumentOffset;
    if (count <= 0)
        return {};
    if (count >= length)
        return lower;
    return lower.substr(static_cast<size_t>(length - count));
}

bool IsRestartCommandLine(std::wstring_view commandLine) {
    return HelperArgument(commandLine) == kRestartCommand;
}

bool SameImageName(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (UpperAscii(a[i]) != UpperAscii(b[i]))
            return false;
    return true;
}

RestartWaitResult WaitForProgramEnd(const std::function<bool()>& isRunning,
                                    const std::function<void(int ms)>& pause,
                                    const RestartWaitLimits& limits) {
    // Each scan checks before it pauses, so a program already gone returns with no pause, and the
    // last scan is not followed by one. With maxScans 101 that is 101 checks and 100 pauses.
    for (int scans = 1;; ++scans) {
        if (!isRunning())
            return RestartWaitResult::ProgramGone;
        if (scans >= limits.maxScans)
            return RestartWaitResult::GaveUp;
        pause(limits.pauseMs);
    }
}
