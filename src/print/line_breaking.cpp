#include "print/line_breaking.h"

namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}

// Length of the line break at pos: 2 for CR LF, 1 for a lone CR or LF.
std::size_t BreakLength(std::string_view text, std::size_t pos) {
    return text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
}

} // namespace

std::vector<std::string> BreakIntoLines(std::string_view text, int width, ICharMeasure& measure) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    if (!text.empty() && IsLineBreak(text[0]))
        pos = BreakLength(text, 0);

    std::size_t lineStart = pos;
    std::size_t candidate = kNone; // the last blank or comma of the line
    int used = 0;
    auto endLine = [&](std::size_t end, std::size_t next) {
        lines.emplace_back(text.substr(lineStart, end - lineStart));
        lineStart = pos = next;
        candidate = kNone;
        used = 0;
    };

    while (pos < text.size()) {
        const char c = text[pos];
        if (IsLineBreak(c)) {
            endLine(pos, pos + BreakLength(text, pos));
            continue;
        }
        std::size_t length = 1;
        // A lead byte at the end or before a line break has no trail byte.
        if (measure.IsLeadByte(static_cast<unsigned char>(c)) && pos + 1 < text.size() &&
            !IsLineBreak(text[pos + 1]))
            length = 2;
        if (c == ' ' || c == ',')
            candidate = pos;
        const int charWidth = measure.Width(text.substr(pos, length));
        const bool fits = used + charWidth < width && pos + length - lineStart <= kMaxLineBytes;
        // A character wider than the whole line still takes a line of its own.
        if (fits || pos == lineStart) {
            used += charWidth;
            pos += length;
            continue;
        }
        if (candidate != kNone && candidate > lineStart && candidate < pos)
            endLine(candidate + 1, candidate + 1);
        else
            endLine(pos, pos);
    }
    if (pos > lineStart)
        lines.emplace_back(text.substr(lineStart));
    return lines;
}
