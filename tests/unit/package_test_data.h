// Small update packages for tests.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct PartEntry {
    std::uint8_t number;
    std::uint32_t offset;
};

// A package of `length` bytes: the part count, the entries as given, then
// bytes that differ from position to position.
inline std::vector<std::uint8_t> PackageBytes(const std::vector<PartEntry>& entries,
                                              std::size_t length) {
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    if (length == 0)
        return bytes;
    bytes[0] = static_cast<std::uint8_t>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::size_t at = 1 + 5 * i;
        const std::uint8_t entry[5] = {entries[i].number,
                                       static_cast<std::uint8_t>(entries[i].offset >> 24),
                                       static_cast<std::uint8_t>(entries[i].offset >> 16),
                                       static_cast<std::uint8_t>(entries[i].offset >> 8),
                                       static_cast<std::uint8_t>(entries[i].offset)};
        for (std::size_t k = 0; k < 5 && at + k < length; ++k)
            bytes[at + k] = entry[k];
    }
    return bytes;
}

// The package that the build puts into the installation.
inline std::string InstalledPackagePath() {
    return std::string(OVALO_BINARY_DIR) + "/dist/update/zp75_V3.08_EN#FR#ES#DE#RU_20190414.bin";
}
