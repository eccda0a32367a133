/*
 * Defines the shared link mode and the checks that recognise the handheld and choose the status
 * texts.
 */
#include "device/device_check.h"

#include <algorithm>

std::atomic<int> g_nLinkMode{0};

namespace {

constexpr std::wstring_view kHandheldInterfaceTag = L"#vid_0471&pid_1700#";

wchar_t AsciiLower(wchar_t c) {
    // Only ASCII letters are lowered; the tag is already lower case, so the match ignores case on
    // the path's side.
    return (c >= L'A' && c <= L'Z') ? c - L'A' + L'a' : c;
}

} // namespace

bool NoteDeviceCheck(std::uint32_t& lastDeviceEvent, std::uint32_t now) {
    // Unsigned subtraction wraps: last 4294967000 and now 200 give a gap of 496, which keeps the
    // earlier identification.
    const std::uint32_t gap = lastDeviceEvent == kNoDeviceEvent ? 0 : now - lastDeviceEvent;
    lastDeviceEvent = now;
    return gap <= kKeepKnownGapMs;
}

bool IsHandheldInterfacePath(std::wstring_view path) {
    const auto found = std::search(
        path.begin(), path.end(), kHandheldInterfaceTag.begin(), kHandheldInterfaceTag.end(),
        [](wchar_t fromPath, wchar_t fromTag) { return AsciiLower(fromPath) == fromTag; });
    return found != path.end();
}

bool FindHandheldInterface(const std::vector<std::wstring>& paths) {
    return std::any_of(paths.begin(), paths.end(),
                       [](const std::wstring& path) { return IsHandheldInterfacePath(path); });
}

DeviceView DecideDeviceView(bool present, const std::wstring& model, bool libraryMissing) {
    if (!present)
        return {false, {kTextHandheldAbsent}, false};
    // A present handheld without a model shows two texts and leaves the package list empty.
    if (model.empty())
        return {
            true,
            {kTextHandheldConnected, libraryMissing ? kTextUsbLibraryMissing : kTextModelUnknown},
            false};
    return {true, {kTextHandheldConnected}, true};
}
