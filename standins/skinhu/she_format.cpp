/*
 * Reads and writes the .she text format: a "SHE1" first line, then key=value lines, with lock,
 * face and text in fixed-width hex. ParseShe checks the shape only. SheOpensWith parses and then
 * compares the stored lock with SheLock of the password and the stored name, so a skin opens only
 * with the password it was locked under.
 */
#include "she_format.h"

#include <charconv>

namespace {

constexpr std::string_view kMagic = "SHE1";

// The exact digit count and the full match reject signs, spaces, short values and trailing text:
// "0000FF" with 6 digits gives 0xFF, "FF" does not.
std::optional<std::uint32_t> ParseHex(std::string_view text, size_t digits) {
    if (text.size() != digits)
        return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<std::uint32_t> ParseColour(std::string_view text) {
    if (text.empty() || text.front() != '#')
        return std::nullopt;
    return ParseHex(text.substr(1), 6);
}

std::string Hex(std::uint32_t value, int digits) {
    static const char kDigits[] = "0123456789ABCDEF";
    // Filled from the right, so Hex(0xABC, 6) is "000ABC" and bits above the digits are dropped.
    std::string out(static_cast<size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4)
        out[static_cast<size_t>(i)] = kDigits[value & 0xF];
    return out;
}

// Next line without its end (LF or CRLF); false at the end of the text.
bool NextLine(std::string_view& rest, std::string_view& line) {
    if (rest.empty())
        return false;
    const size_t end = rest.find('\n');
    line = rest.substr(0, end);
    // A final "\n" leaves rest empty, so no empty last line follows.
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return true;
}

} // namespace

std::uint32_t SheLock(std::string_view password, std::string_view name) {
    // FNV-1a over "password/name".
    std::uint32_t hash = 2166136261u;
    const auto add = [&hash](std::string_view bytes) {
        for (unsigned char c : bytes) {
            hash ^= c;
            hash *= 16777619u;
        }
    };
    add(password);
    // The separator keeps password "ab" with name "c" apart from password "a" with name "bc".
    add("/");
    add(name);
    return hash;
}

std::optional<SheSkin> ParseShe(std::string_view bytes) {
    // Size is checked first, so nothing above kSheMaxSize bytes is scanned.
    if (bytes.size() > kSheMaxSize)
        return std::nullopt;
    std::string_view rest = bytes;
    std::string_view line;
    if (!NextLine(rest, line) || line != kMagic)
        return std::nullopt;

    SheSkin skin;
    bool haveName = false, haveLock = false, haveFace = false, haveText = false;
    while (NextLine(rest, line)) {
        if (line.empty() || line.front() == ';')
            continue;
        // Only the first '=' splits, so a value may hold '='; a line without one makes the whole
        // file invalid.
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return std::nullopt;
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        // Keys must match exactly; a repeated key keeps its last value.
        if (key == "name") {
            if (value.empty())
                return std::nullopt;
            skin.name = value;
            haveName = true;
        } else if (key == "lock") {
            const auto lock = ParseHex(value, 8);
            if (!lock)
                return std::nullopt;
            skin.lock = *lock;
            haveLock = true;
        } else if (key == "face" || key == "text") {
            const auto colour = ParseColour(value);
            if (!colour)
                return std::nullopt;
            (key == "face" ? skin.face : skin.text) = *colour;
            (key == "face" ? haveFace : haveText) = true;
        }
        // Other keys belong to later versions and are skipped.
    }
    // All four known keys are required, in any order.
    if (!haveName || !haveLock || !haveFace || !haveText)
        return std::nullopt;
    return skin;
}

std::string WriteShe(const SheSkin& skin) {
    return std::string(kMagic) + "\r\nname=" + skin.name + "\r\nlock=" + Hex(skin.lock, 8) +
           "\r\nface=#" + Hex(skin.face, 6) + "\r\ntext=#" + Hex(skin.text, 6) + "\r\n";
}

bool SheOpensWith(std::string_view bytes, std::string_view password) {
    const auto skin = ParseShe(bytes);
    return skin && skin->lock == SheLock(password, skin->name);
}
