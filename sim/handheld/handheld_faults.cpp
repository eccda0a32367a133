/*
 * Parses a frame selector written as KIND or KIND@N. Two-character kinds other than "id" are
 * upper-cased, so "0a" equals "0A". The count after '@' must be a plain decimal from 0 to 0xFFFFF.
 * The kind must be one of the nine in kKinds, otherwise nothing is returned. Without '@', the
 * whole text is the kind and occurrence stays 0.
 */
#include "handheld_faults.h"

#include <array>
#include <cctype>
#include <cstdlib>

namespace {

constexpr std::array<const char*, 9> kKinds = {"id", "0A",   "0B", "06", "03",
                                               "01", "data", "04", "02"};

} // namespace

std::optional<FrameSelector> ParseFrameSelector(const std::string& text) {
    FrameSelector selector;
    const std::size_t at = text.find('@');
    selector.kind = text.substr(0, at);
    if (selector.kind.size() == 2 && selector.kind != "id")
        for (char& c : selector.kind)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c))); // "0a" = "0A"
    if (at != std::string::npos) {
        const std::string count = text.substr(at + 1);
        char* end = nullptr;
        const long occurrence = std::strtol(count.c_str(), &end, 10);
        if (count.empty() || *end != '\0' || occurrence < 0 || occurrence > 0xFFFFF)
            return std::nullopt;
        selector.occurrence = static_cast<int>(occurrence);
    }
    for (const char* kind : kKinds)
        if (selector.kind == kind)
            return selector;
    return std::nullopt;
}
