/*
 * Parses the configured probe bytes, pulls the model text out of the probe's reply, and widens
 * received report chunks to text.
 */
#include "device/report_probe.h"

#include "textlib/codepage.h"
#include "textlib/hexdigit.h"

#include <cstring>

namespace {

constexpr int kModelSkip = 7;
constexpr std::size_t kModelMax = 260;

int HexDigitOf(wchar_t c) {
    // Characters at 0x80 or above are rejected before narrowing, so they cannot pass for a hex
    // digit.
    return c < 0x80 ? HexDigit(static_cast<char>(c)) : -1;
}

} // namespace

std::optional<ProbeBytes> ParseProbeBytes(const std::wstring& text) {
    ProbeBytes bytes;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == L' ' || text[i] == L'\t') {
            ++i;
            continue;
        }
        // A lone digit at the end of the text is rejected.
        if (i + 1 >= text.size())
            return std::nullopt;
        const int high = HexDigitOf(text[i]);
        const int low = HexDigitOf(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // A byte must be followed by a blank or the end of the text, so "F6D" is rejected while
        // "F6 7D" gives 0xF6, 0x7D.
        if (i + 2 < text.size() && text[i + 2] != L' ' && text[i + 2] != L'\t')
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
        i += 2;
    }
    // Text that is empty or only blanks gives nothing.
    if (bytes.empty())
        return std::nullopt;
    return bytes;
}

std::optional<std::wstring> ModelFromProbeReply(const unsigned char* reply, int length,
                                                int capacity) {
    if (length <= 8)
        return std::nullopt;
    // The zero byte is searched for up to the capacity rather than the length, relying on the
    // reply ending in a zero.
    const void* zero = std::memchr(reply, 0, static_cast<std::size_t>(capacity));
    const std::size_t size =
        zero ? static_cast<const unsigned char*>(zero) - reply : static_cast<std::size_t>(capacity);
    const std::wstring text = ToWideAnsi(std::string(reinterpret_cast<const char*>(reply), size));
    // A reply that converts to 7 characters or fewer yields an empty model rather than nothing.
    if (text.size() <= kModelSkip)
        return std::wstring();
    // Example: 20 characters of text give the 13 characters from index 7 on, and anything past 260
    // characters is cut.
    return text.substr(kModelSkip, kModelMax);
}

std::wstring ReportChunkText(const unsigned char* bytes, int length) {
    // Each byte becomes the wide character of the same value, with no code page conversion.
    return std::wstring(bytes, bytes + length);
}
