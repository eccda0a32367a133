// The handheld's USB serial ports, as registered under
// HKLM\HARDWARE\DEVICEMAP\SERIALCOMM.
#pragma once

#include <string>
#include <utility>
#include <vector>

// A registry value: its name and its text.
using RegistryTextValue = std::pair<std::wstring, std::wstring>;

// Port numbers of the values \Device\USBSER000 to \Device\USBSER199, in that
// order, each read from its port name after the first three characters
// ("COM7" gives 7). A name without a number there names no port and is left
// out.
std::vector<int> SelectHandheldPorts(const std::vector<RegistryTextValue>& serialComm);

// Fills ports from the registry and returns their count; a key that cannot be
// opened gives none (Windows build only).
int FindHandheldPorts(std::vector<int>& ports);
