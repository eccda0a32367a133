// Arbitrary bytes broken at arbitrary widths, with and without double-byte
// characters: the lines, with the line breaks between them, must give back the
// text (less one leading break), no line may hold a break or exceed the line
// buffer, and every line but an empty one (two breaks in a row) moves forward.
#include "print/line_breaking.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

class CByteMeasure final : public ICharMeasure {
  public:
    CByteMeasure(std::uint8_t charWidth, bool doubleByte)
        : m_charWidth(charWidth), m_doubleByte(doubleByte) {}
    int Width(std::string_view character) override {
        if (character.empty() || character.size() > 2)
            std::abort();
        return m_charWidth * static_cast<int>(character.size());
    }
    bool IsLeadByte(unsigned char byte) const override { return m_doubleByte && byte >= 0x81; }

  private:
    std::uint8_t m_charWidth;
    bool m_doubleByte;
};

bool IsBreak(char c) {
    return c == '\r' || c == '\n';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const int width = static_cast<std::int16_t>(data[0] | data[1] << 8);
    CByteMeasure measure(data[2] & 0x3F, (data[2] & 0x80) != 0);
    const std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);

    const std::vector<std::string> lines = BreakIntoLines(text, width, measure);

    // Walk the text again along the lines.
    std::size_t pos = 0;
    if (!text.empty() && IsBreak(text[0]))
        pos += text.size() > 1 && text[0] == '\r' && text[1] == '\n' ? 2 : 1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.size() > kMaxLineBytes || text.compare(pos, line.size(), line) != 0)
            std::abort();
        for (char c : line)
            if (IsBreak(c))
                std::abort();
        pos += line.size();
        if (pos < text.size() && IsBreak(text[pos]))
            pos += text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
        else if (line.empty())
            std::abort(); // an empty line without a break would never end
    }
    if (pos != text.size())
        std::abort();
    return 0;
}
