// The update worker's entry: read a package, check it, and write its two
// pieces into the handheld.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "update/transfer_ports.h"

// The whole file; nothing when it cannot be opened or reads short.
std::optional<std::vector<std::uint8_t>> ReadPackageFile(const std::wstring& path);

// Returns 0 when the package at `path` has been written into the handheld
// and -1 otherwise, after telling the user why where that is due. Reports
// progress for `row`. Nothing is sent unless the handheld's USB device has
// been seen (g_nLinkMode) and the package splits into two sendable pieces.
int TransferPackage(const TransferServices& services, const std::wstring& path, int row);
