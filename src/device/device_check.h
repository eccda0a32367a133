// Decisions of the main window's device check, run at start and on every
// device change:
//   keepKnown = NoteDeviceCheck(m_dwLastDeviceEvent, GetTickCount());
//   identify (identify.h) with keepKnown;
//   present = FindHandheldInterface(ListUsbDeviceInterfacePaths());
//   if present, g_nLinkMode = kLinkModeUsbSeen;
//   apply DecideDeviceView(present, m_strModel).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "device/device_texts.h"

// 3 once the handheld's USB device has been seen; never set back. The package
// transfer starts only then. Written by the window thread's device check and
// read by the transfer worker, hence atomic.
extern std::atomic<int> g_nLinkMode;
constexpr int kLinkModeUsbSeen = 3;

constexpr std::uint32_t kNoDeviceEvent = 0xFFFFFFFF;
// Checks this close together keep an earlier identification.
constexpr std::uint32_t kKeepKnownGapMs = 1000;

// Stores now as the time of the last check and returns keepKnown: the gap
// to the previous check (wrapping; 0 for the first) is at most 1000 ms.
bool NoteDeviceCheck(std::uint32_t& lastDeviceEvent, std::uint32_t now);

// True when a device-interface path is the handheld's (vendor 0x0471,
// product 0x1700), in any letter case.
bool IsHandheldInterfacePath(std::wstring_view path);

// True when one of the present USB device interfaces is the handheld's.
bool FindHandheldInterface(const std::vector<std::wstring>& paths);

struct DeviceView {
    bool connected;                 // also: the report link runs while the print page shows
    std::vector<TextNumber> status; // texts of the status field, one after the other
    bool refreshPackages;           // rebuild the package list; else empty it
};

// libraryMissing names the cause when a present handheld has no model.
DeviceView DecideDeviceView(bool present, const std::wstring& model, bool libraryMissing = false);
