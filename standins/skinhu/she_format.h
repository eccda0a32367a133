// The .she skin file of our skin engine stand-in (format in FORMAT.md):
// reading, writing, and the lock that ties a skin to its password.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct SheSkin {
    std::string name;
    std::uint32_t lock = 0;
    std::uint32_t face = 0; // 0xRRGGBB
    std::uint32_t text = 0; // 0xRRGGBB
};

// Files larger than this are not skins.
constexpr size_t kSheMaxSize = 4096;

// The lock of a skin name under a password (both UTF-8).
std::uint32_t SheLock(std::string_view password, std::string_view name);

// Empty for anything that is not a well-formed skin file.
std::optional<SheSkin> ParseShe(std::string_view bytes);
std::string WriteShe(const SheSkin& skin);

// True when the file is well formed and locked with this password.
bool SheOpensWith(std::string_view bytes, std::string_view password);
