/*
 * Derives a per-language key whose length and bytes depend only on the language code and the
 * source text, so the same inputs give the same key on every machine. The two inputs are hashed in
 * turn with 64-bit FNV-1a. The hash seeds a splitmix64 generator: its first output picks the
 * length, and each later output gives one byte.
 */
#include "keytable.h"

#include <cstdint>

#include "textlib/sheetformat.h"

namespace {

std::uint64_t Fnv1a(std::uint64_t nHash, std::string_view bytes) {
    for (const char c : bytes) {
        nHash = (nHash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    }
    return nHash;
}

// splitmix64: a small generator whose sequence is the same on every machine.
std::uint64_t NextRandom(std::uint64_t& nState) {
    std::uint64_t z = (nState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

std::vector<unsigned char> MakeKeyTable(std::string_view languageCode, std::string_view source) {
    // The hash of the language code is the starting value for hashing the source, which chains the
    // two inputs.
    std::uint64_t nState = Fnv1a(Fnv1a(0xCBF29CE484222325ull, languageCode), source);
    const auto nSpan = static_cast<std::uint64_t>(sheet::kKeyMaxLength - sheet::kKeyMinLength + 1);
    // The length lies in kKeyMinLength..kKeyMaxLength inclusive. Were they 8 and 15, the span
    // would be 8 and the length 8 plus a value from 0 to 7.
    std::vector<unsigned char> key(sheet::kKeyMinLength + NextRandom(nState) % nSpan);
    for (unsigned char& byte : key) {
        // Each byte is the low eight bits of the next output.
        byte = static_cast<unsigned char>(NextRandom(nState));
    }
    return key;
}
