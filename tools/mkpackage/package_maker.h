// Builds an update package: the part table, zeros up to the first part, and
// pseudo-random part bytes from a fixed generator, so a layout and a seed
// always give the same file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PackageLayout {
    std::vector<std::uint32_t> offsets; // in table order; parts may share an offset
    std::uint32_t length = 0;           // of the whole file
    std::uint32_t seed = 1;
};

// Empty error when the layout is a valid package: 2 to 255 parts, the table
// ends before the smallest offset, no offset lies beyond the file.
std::string CheckLayout(const PackageLayout& layout);

std::vector<std::uint8_t> MakePackage(const PackageLayout& layout);
