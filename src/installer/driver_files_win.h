// USB serial driver files and the driver package (Windows side).
#pragma once

#include "installer/driver_paths.h"

#include <string>

namespace installer {

bool IsWindows64Bit();
WindowsRelease QueryWindowsRelease();

// Copies the driver and its information file for this release into the
// Windows folder; failures only leave a file as it was.
void InstallDriverFiles(const std::wstring& root);

// Starts the driver package installer that matches the bitness, without
// waiting for it.
void StartDriverPackage(const std::wstring& root);

} // namespace installer
