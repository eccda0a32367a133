// The update package file: a part table, then the parts. What the handheld
// gets is two pieces: from the smallest part offset to the next larger one,
// and from there to the end of the file.
//
//   byte 0          N, the number of parts
//   byte 1 + 5*i    part number of entry i, always i + 1
//   bytes 2 + 5*i   offset of that part, 32 bits big-endian
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

enum class PackageCheck {
    Ok,
    TooFewParts,
    TableBeyondFile,
    BadNumbering,
    OffsetBeyondFile,
    PieceTooLarge, // more blocks than the 16-bit block count can announce
};

struct PackagePieces {
    std::size_t firstOffset = 0;
    std::size_t firstLength = 0;
    std::size_t secondLength = 0; // the second piece starts right after the first
};

struct PackageSplit {
    PackageCheck check = PackageCheck::Ok;
    PackagePieces pieces; // valid when check is Ok
};

PackageSplit SplitPackage(std::span<const std::uint8_t> package);
