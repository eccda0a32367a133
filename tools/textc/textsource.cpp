/*
 * Parses a text source into entries of a 6-byte identifier, wide text and line number, stopping at
 * the first malformed line. Each line that is not blank or '#' goes through ParseEntry, which
 * reads the hex identifier, decodes UTF-8 and then resolves escapes. A map from identifier to
 * first line rejects repeats. Line numbers count every line, including skipped ones, so they match
 * the file as an editor shows it.
 */
#include "textsource.h"
#include "textlib/hexdigit.h"

#include <map>

namespace {

constexpr std::string_view kSeparator = " =";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Needs exactly two hex digits per byte, high digit first, so "FF0000000001" gives the bytes FF 00
// 00 00 00 01.
bool ParseId(std::string_view digits, std::array<unsigned char, 6>& id) {
    if (digits.size() != id.size() * 2) {
        return false;
    }
    for (std::size_t i = 0; i < id.size(); ++i) {
        const int nHigh = HexDigit(digits[2 * i]);
        const int nLow = HexDigit(digits[2 * i + 1]);
        if (nHigh < 0 || nLow < 0) {
            return false;
        }
        id[i] = static_cast<unsigned char>(nHigh * 16 + nLow);
    }
    return true;
}

// Decodes UTF-8; false on a malformed sequence.
bool DecodeUtf8(std::string_view text, std::wstring& out) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte fixes the count of trail bytes; 0x80 to 0xC1 are trail bytes or overlong
        // two-byte leads and get -1.
        const int nTrail = lead < 0x80    ? 0
                           : lead >= 0xF0 ? 3
                           : lead >= 0xE0 ? 2
                           : lead >= 0xC2 ? 1
                                          : -1;
        // Leads above 0xF4 would go past U+10FFFF, and the size test needs all nTrail bytes to
        // remain after the lead.
        if (nTrail < 0 || lead > 0xF4 || text.size() - i <= static_cast<std::size_t>(nTrail)) {
            return false;
        }
        // 0x3F >> nTrail keeps 5, 4 or 3 payload bits of the lead; for C3 A9, 0xC3 & 0x1F = 3,
        // then (3 << 6) | 0x29 = 0xE9.
        char32_t c = nTrail == 0 ? lead : lead & (0x3F >> nTrail);
        for (int j = 1; j <= nTrail; ++j) {
            const auto trail = static_cast<unsigned char>(text[i + j]);
            if ((trail & 0xC0) != 0x80) {
                return false;
            }
            c = (c << 6) | (trail & 0x3F);
        }
        constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms, such as E0 80 80 decoding to 0, which is below 0x800, and
        // rejects surrogate code points.
        if (c < kSmallest[nTrail] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return false;
        }
        out += static_cast<wchar_t>(c);
        i += nTrail + 1;
    }
    return true;
}

// Resolves \n and \\; false on any other escape.
bool Unescape(const std::wstring& raw, std::wstring& out) {
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != L'\\') {
            out += raw[i];
            continue;
        }
        // A backslash at the end of the text, or before anything other than n or a backslash, is
        // an error.
        if (i + 1 == raw.size() || (raw[i + 1] != L'n' && raw[i + 1] != L'\\')) {
            return false;
        }
        out += raw[++i] == L'n' ? L'\n' : L'\\';
    }
    return true;
}

std::string_view TrimTrailingBlanks(std::string_view text) {
    // Stripping '\r' lets CRLF files parse, but it also drops trailing blanks from the text
    // itself.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// Fills entry from one line that is neither blank nor a comment.
std::string ParseEntry(std::string_view line, TextEntry& entry) {
    // The first " =" ends the identifier, so it must follow the digits directly; one blank must
    // come after it unless the text is empty, and any further blanks stay in the text.
    const std::size_t nSeparator = line.find(kSeparator);
    if (nSeparator == std::string_view::npos || !ParseId(line.substr(0, nSeparator), entry.id)) {
        return "expected 12 hexadecimal digits, \" = \" and the text";
    }
    std::string_view text = line.substr(nSeparator + kSeparator.size());
    if (!text.empty() && text.front() != ' ') {
        return "expected a blank after \"=\"";
    }
    if (!text.empty()) {
        text.remove_prefix(1);
    }
    std::wstring raw;
    if (!DecodeUtf8(text, raw)) {
        return "the text is not valid UTF-8";
    }
    if (!Unescape(raw, entry.text)) {
        return "unknown escape: write \\n for a line break and \\\\ for a backslash";
    }
    return {};
}

} // namespace

TextSource ParseTextSource(std::string_view content) {
    TextSource source;
    if (content.starts_with(kUtf8Bom)) {
        content.remove_prefix(kUtf8Bom.size());
    }
    std::map<std::array<unsigned char, 6>, int> firstLines;
    for (int nLine = 1; !content.empty(); ++nLine) {
        const std::size_t nEnd = content.find('\n');
        const std::string_view line = TrimTrailingBlanks(content.substr(0, nEnd));
        content.remove_prefix(nEnd == std::string_view::npos ? content.size() : nEnd + 1);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        TextEntry entry{{}, {}, nLine};
        std::string error = ParseEntry(line, entry);
        if (error.empty()) {
            // emplace keeps the first line for each identifier, and the duplicate message names
            // that line.
            const auto [it, bNew] = firstLines.emplace(entry.id, nLine);
            if (!bNew) {
                error = "identifier given before, on line " + std::to_string(it->second);
            }
        }
        if (!error.empty()) {
            source.error = error;
            source.nErrorLine = nLine;
            return source;
        }
        source.entries.push_back(std::move(entry));
    }
    return source;
}
