// Layout and cipher of the text-library files, shared by the reader and the
// build-time compiler.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sheet {

inline constexpr char kMagic[6] = {'Z', 'O', 'R', 'N', 'A', 'K'};
// Header: magic, version (LE), reserved (LE), identifier length, reserved
// byte, 4 reserved bytes, entry count (BE signed).
inline constexpr int kVersionOffset = 6;
inline constexpr int kReservedOffset = 8;
inline constexpr int kIdLengthOffset = 10;
inline constexpr int kReserved2Offset = 12;
inline constexpr int kCountOffset = 16;
inline constexpr int kIndexStart = 20;
// An index entry is the identifier followed by a 4-byte BE record offset.
inline constexpr int kOffsetSize = 4;

// Versions above this one are enciphered and end with a key table.
inline constexpr std::uint16_t kLastPlainVersion = 0x100;
inline constexpr std::uint16_t kShippedVersion = 0x0210;
inline constexpr std::uint16_t kShippedReserved = 0x0130;
inline constexpr std::uint8_t kShippedIdLength = 6;

// The key table is followed by its LE 16-bit length; only its first
// kKeyUsed bytes take part in the cipher.
inline constexpr int kKeyMinLength = 255;
inline constexpr int kKeyMaxLength = 400;
inline constexpr int kKeyUsed = 255;
inline constexpr int kKeyLengthSize = 2;

// A record field longer than this is handed out as two values.
inline constexpr int kFieldSplit = 32700;

constexpr bool IsEnciphered(std::uint16_t nVersion) {
    return nVersion > kLastPlainVersion;
}

// Each element (identifier, record offset, count byte, field length, field
// body) is enciphered on its own, its byte positions counted from 0.
void Decipher(unsigned char* pBytes, std::size_t nCount, const unsigned char* pKey);
void Encipher(unsigned char* pBytes, std::size_t nCount, const unsigned char* pKey);

} // namespace sheet
