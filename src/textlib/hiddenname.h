// The scrambled name under which a text-library file may be installed instead
// of its plain name.
#pragma once

#include <array>
#include <string>

struct HiddenNameKeys {
    std::array<unsigned char, 12> nameKey;  // 11 letters and a zero byte
    std::array<unsigned char, 7> secondKey; // scrambles the name key itself
};

// Files installed under hidden names must be named with the same keys.
inline constexpr HiddenNameKeys kDefaultHiddenNameKeys = {
    {'Q', 'U', 'I', 'R', 'V', 'A', 'L', 'D', 'E', 'N', 'T', 0},
    {0x3B, 0x71, 0x0C, 0x5E, 0x27, 0x94, 0x1D},
};

// Empty when the name does not end in ".cbf" (in any letter case).
std::wstring HiddenFileName(const std::wstring& name,
                            const HiddenNameKeys& keys = kDefaultHiddenNameKeys);
