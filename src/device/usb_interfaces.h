// The system's list of present USB device interfaces (Windows build only).
#pragma once

#include <string>
#include <vector>

// Paths of the present interfaces of the USB device class, in index order,
// up to the first that cannot be read; empty when the list cannot be had.
std::vector<std::wstring> ListUsbDeviceInterfacePaths();
