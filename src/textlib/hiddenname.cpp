/*
 * Builds the hidden file name: the name key scrambled with the second key, then the upper-cased
 * stem in the OEM code page scrambled with the name key, each byte written as hexadecimal. The
 * result carries no extension.
 */
#include "textlib/hiddenname.h"

#include <algorithm>

#include "textlib/codepage.h"

namespace {

constexpr std::wstring_view kExtension = L".CBF";

// Byte i plus key byte (i modulo key length); a zero becomes 1.
template <std::size_t N>
unsigned char Scramble(unsigned char byte, std::size_t i, const std::array<unsigned char, N>& key) {
    const auto scrambled = static_cast<unsigned char>(byte + key[i % N]);
    // Example: byte 0xF0 with key byte 0x10 wraps to 0, which is turned into 1.
    return scrambled == 0 ? 1 : scrambled;
}

// Upper-case hexadecimal without a leading zero: 0x05 gives "5".
void AppendHex(std::wstring& out, unsigned char byte) {
    constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
    if (byte >= 0x10) {
        out += kDigits[byte >> 4];
    }
    out += kDigits[byte & 0x0F];
}

} // namespace

std::wstring HiddenFileName(const std::wstring& name, const HiddenNameKeys& keys) {
    std::wstring upper = name;
    // Only ASCII letters are upper-cased, which lets the check below accept .cbf in any letter
    // case.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](wchar_t c) { return c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c; });
    if (!upper.ends_with(kExtension)) {
        return {};
    }
    // The stem keeps its dot: "EN_TEXT.".
    const std::string stem = ToNarrowOem(upper.substr(0, upper.size() - 3));

    std::wstring hidden;
    for (std::size_t i = 0; i < keys.nameKey.size(); ++i) {
        AppendHex(hidden, Scramble(keys.nameKey[i], i, keys.secondKey));
    }
    for (std::size_t i = 0; i < stem.size(); ++i) {
        AppendHex(hidden, Scramble(static_cast<unsigned char>(stem[i]), i, keys.nameKey));
    }
    return hidden;
}
