/*
 * Checks the part table at the start of an update package and splits the package by its two
 * smallest offsets. Byte 0 holds the part count. Each 5-byte entry after it holds the part's
 * number, counting from 1, and a big-endian 32-bit offset. Any failed check returns empty pieces
 * with the reason.
 */
#include "update/package_format.h"

#include <algorithm>
#include <vector>

#include "update/transfer_blocks.h"

namespace {

constexpr std::size_t kEntrySize = 5;

std::uint32_t ReadOffset(const std::uint8_t* bytes) {
    // Example: the bytes 00 00 01 0B give the offset 267.
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | bytes[3];
}

PackageSplit Refused(PackageCheck check) {
    return PackageSplit{check, {}};
}

} // namespace

PackageSplit SplitPackage(std::span<const std::uint8_t> package) {
    if (package.empty())
        return Refused(PackageCheck::TableBeyondFile);
    const std::size_t partCount = package[0];
    // Example: three parts need 1 + 15 = 16 bytes of table.
    if (1 + kEntrySize * partCount > package.size())
        return Refused(PackageCheck::TableBeyondFile);

    std::vector<std::size_t> offsets;
    offsets.reserve(partCount);
    for (std::size_t i = 0; i < partCount; ++i) {
        const std::uint8_t* entry = &package[1 + kEntrySize * i];
        if (entry[0] != i + 1)
            return Refused(PackageCheck::BadNumbering);
        offsets.push_back(ReadOffset(entry + 1));
    }
    // Numbering is checked before the count, so a well-numbered table with 0 or 1 parts gives
    // TooFewParts, while an empty package gives TableBeyondFile.
    if (partCount < 2)
        return Refused(PackageCheck::TooFewParts);
    // An offset equal to the package size is allowed and gives an empty last piece.
    if (std::ranges::any_of(offsets, [&](std::size_t offset) { return offset > package.size(); }))
        return Refused(PackageCheck::OffsetBeyondFile);

    // Only the two smallest offsets are sorted into place; any others play no further part.
    // Example: offsets 500, 100 and 900 in 1000 bytes give 100, 400 and 500.
    std::ranges::partial_sort(offsets, offsets.begin() + 2);
    const PackagePieces pieces{offsets[0], offsets[1] - offsets[0], package.size() - offsets[1]};
    // firstLength and secondLength are each counted in blocks of their own size and refused above
    // kMaxBlockCount.
    if (transfer::BlockCount(pieces.firstLength, transfer::kFirstBlockSize) >
            transfer::kMaxBlockCount ||
        transfer::BlockCount(pieces.secondLength, transfer::kSecondBlockSize) >
            transfer::kMaxBlockCount)
        return Refused(PackageCheck::PieceTooLarge);
    return PackageSplit{PackageCheck::Ok, pieces};
}
