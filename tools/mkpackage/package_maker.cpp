/*
 * Checks a part layout and builds the package bytes. The file holds a one-byte part count and one
 * five-byte entry per part. Zeros follow up to the smallest offset, then xorshift32 bytes from the
 * seed to the end of the file. CheckLayout must pass before MakePackage, which assumes the table
 * ends before the first part and that the length covers every offset.
 */
#include "package_maker.h"

#include <algorithm>

namespace {

constexpr std::size_t kEntrySize = 5;
constexpr std::size_t kMaxParts = 255; // the count is one byte

// Example: 3 parts take 1 + 5 * 3 = 16 bytes, so the smallest offset must be at least 16.
std::size_t TableLength(std::size_t parts) {
    return 1 + kEntrySize * parts;
}

// xorshift32: small, and the same sequence on every platform.
class CByteGenerator {
  public:
    // A zero xorshift state stays zero forever, so seed 0 is replaced by 1.
    explicit CByteGenerator(std::uint32_t seed) : m_state(seed ? seed : 1) {}
    std::uint8_t Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        // Each output byte is the top eight bits of the new state.
        return static_cast<std::uint8_t>(m_state >> 24);
    }

  private:
    std::uint32_t m_state;
};

} // namespace

std::string CheckLayout(const PackageLayout& layout) {
    const std::vector<std::uint32_t>& offsets = layout.offsets;
    if (offsets.size() < 2 || offsets.size() > kMaxParts)
        return "a package has 2 to 255 parts";
    if (*std::ranges::min_element(offsets) < TableLength(offsets.size()))
        return "the first part overlaps the part table";
    // An offset equal to length passes, which leaves a part of zero bytes at the end.
    if (*std::ranges::max_element(offsets) > layout.length)
        return "a part offset lies beyond the end of the file";
    return {};
}

std::vector<std::uint8_t> MakePackage(const PackageLayout& layout) {
    std::vector<std::uint8_t> bytes(layout.length, 0);
    // The cast cannot lose bits, since CheckLayout limits the count to 255.
    bytes[0] = static_cast<std::uint8_t>(layout.offsets.size());
    for (std::size_t i = 0; i < layout.offsets.size(); ++i) {
        std::uint8_t* entry = &bytes[1 + kEntrySize * i];
        const std::uint32_t offset = layout.offsets[i];
        // Each entry is a 1-based part number followed by the offset in big-endian order; offset
        // 0x00012345 is stored as 00 01 23 45.
        entry[0] = static_cast<std::uint8_t>(i + 1);
        entry[1] = static_cast<std::uint8_t>(offset >> 24);
        entry[2] = static_cast<std::uint8_t>(offset >> 16);
        entry[3] = static_cast<std::uint8_t>(offset >> 8);
        entry[4] = static_cast<std::uint8_t>(offset);
    }
    CByteGenerator generator(layout.seed);
    // One generated stream runs from the smallest offset to the end, so the part bytes depend on
    // the seed and that offset, not on where parts begin.
    const auto partsBegin = bytes.begin() + *std::ranges::min_element(layout.offsets);
    std::generate(partsBegin, bytes.end(), [&] { return generator.Next(); });
    return bytes;
}
