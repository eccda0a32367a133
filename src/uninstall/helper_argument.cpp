/*
 * Cuts a helper's argument out of its command line by position, counted from the first ".exe".
 */
#include "uninstall/helper_argument.h"

namespace {

constexpr wchar_t kMarker[] = L".exe";
// The marker, the closing quote of the path and one blank.
constexpr long long kSkipped = 6;

} // namespace

std::wstring LowerAscii(std::wstring text) {
    for (wchar_t& c : text) {
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    return text;
}

std::wstring CommandLineArgument(const std::wstring& commandLine) {
    const std::wstring lowered = LowerAscii(commandLine);
    const auto found = lowered.find(kMarker);
    const long long position = found == std::wstring::npos ? -1 : static_cast<long long>(found);
    const long long length = static_cast<long long>(lowered.size());
    // For "c:\a\h.exe" arg, 16 characters long with the marker at 7, count is 3 and the argument
    // starts at 13. With no marker, position is -1, count exceeds the length and the whole line is
    // returned.
    const long long count = length - position - kSkipped;
    if (count <= 0)
        return {};
    if (count >= length)
        return lowered;
    return lowered.substr(static_cast<size_t>(length - count));
}
