/*
 * Checks BreakIntoLines against a measure that gives every byte 10 units and records each piece it
 * is asked to measure, so the tests see both the lines and how the text was cut into characters.
 * The cases show that a line must stay below the width: "hello " is 60 units, so it fits in 70,
 * but at 60 the blank moves to the next line. Line ends, single- and double-byte code pages and
 * the kMaxLineBytes cap are covered in turn.
 */
#include "print/line_breaking.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::SizeIs;

namespace {

// Every character is 10 units wide; a two-byte character 20. Lead bytes as in
// a double-byte code page when asked for, none as in code page 1252 or 1251.
class CFixedMeasure final : public ICharMeasure {
  public:
    explicit CFixedMeasure(bool doubleByte = false) : m_doubleByte(doubleByte) {}
    // Records every piece before measuring it. A piece of n bytes costs 10·n units, so a two-byte
    // character costs 20.
    int Width(std::string_view character) override {
        measured.emplace_back(character);
        return 10 * static_cast<int>(character.size());
    }
    bool IsLeadByte(unsigned char byte) const override {
        // Only in double-byte mode are 0x81 to 0x9F and 0xE0 to 0xFC lead bytes; otherwise every
        // byte is a character of its own.
        return m_doubleByte && ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC));
    }
    std::vector<std::string> measured;

  private:
    bool m_doubleByte;
};

// A fresh measure per call, so recorded pieces never carry over between cases.
std::vector<std::string> Break(std::string_view text, int width, bool doubleByte = false) {
    CFixedMeasure measure(doubleByte);
    return BreakIntoLines(text, width, measure);
}

} // namespace

TEST(LineBreaking, BreaksAndLineEnds) {
    const struct {
        const char* name;
        std::string text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"fits", "hello", 100, {"hello"}},
        {"blank keeps itself at the line end", "hello world", 70, {"hello ", "world"}},
        {"full line at a blank starts the next line with it", "hello you", 60, {"hello", " you"}},
        {"comma stays at the line end", "ab,cd", 40, {"ab,", "cd"}},
        {"last candidate wins", "a b cd", 55, {"a b ", "cd"}},
        {"a blank that does not fit starts the next line", "a b c d", 60, {"a b c", " d"}},
        {"word longer than the width is cut", "abcdefghij", 35, {"abc", "def", "ghi", "j"}},
        {"a blank opening the line is no candidate", " abc", 30, {" a", "bc"}},
        {"CR LF, LF and CR each end a line", "a\r\nb\nc\rd", 100, {"a", "b", "c", "d"}},
        {"two breaks give an empty line", "a\n\nb\r\n\r\nc", 100, {"a", "", "b", "", "c"}},
        {"LF CR is two breaks", "a\n\rb", 100, {"a", "", "b"}},
        {"leading break skipped once", "\r\n\nx", 100, {"", "x"}},
        {"trailing break adds no line", "a\r\n", 100, {"a"}},
        {"break resets the width", "abc\nabc", 40, {"abc", "abc"}},
        {"a width below one character gives a character a line", "abc", 5, {"a", "b", "c"}},
        {"empty text", "", 100, {}},
    };
    // With width 35, "abc" is 30 units and "abcd" 40, so a word with no candidate is cut every
    // three letters. With width 5 even one letter is too wide, yet each line still takes one.
    for (const auto& t : cases)
        EXPECT_EQ(Break(t.text, t.width), t.lines) << t.name;
}

TEST(LineBreaking, SingleByteCodePagesMeasureEveryByteAsOneCharacter) {
    // "café résumé" in code page 1252 and "Привет мир" in 1251: no lead bytes,
    // so no letter swallows the one after it.
    const struct {
        std::string text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"caf\xE9 r\xE9sum\xE9", 70, {"caf\xE9 ", "r\xE9sum\xE9"}},
        {"\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0",
         80,
         {"\xCF\xF0\xE8\xE2\xE5\xF2 ", "\xEC\xE8\xF0"}},
    };
    for (const auto& t : cases) {
        CFixedMeasure measure;
        EXPECT_EQ(BreakIntoLines(t.text, t.width, measure), t.lines);
        // Every recorded piece is a single byte, so no high byte was read as a lead byte.
        EXPECT_THAT(measure.measured, Each(SizeIs(1)));
    }
}

TEST(LineBreaking, DoubleByteCharactersStayWhole) {
    // Three two-byte characters of 20 units: two fit below 50.
    const std::string text = "\x82\xA0\x82\xA2\x82\xA4";
    CFixedMeasure measure(true);
    // Two characters are 40 units, below 50; a third would make 60.
    EXPECT_THAT(BreakIntoLines(text, 50, measure), ElementsAre("\x82\xA0\x82\xA2", "\x82\xA4"));
    EXPECT_THAT(measure.measured, Each(SizeIs(2)));
    // A lead byte at the very end or before a line break stands alone.
    EXPECT_THAT(Break("a\x82", 100, true), ElementsAre("a\x82"));
    EXPECT_THAT(Break("a\x82\nb", 100, true), ElementsAre("a\x82", "b"));
}

// Splitting 2500 bytes into three pieces and the 1101-byte line at its blank both hold only when
// kMaxLineBytes lies between 1001 and 1100.
TEST(LineBreaking, LineOverTheBufferIsBrokenThere) {
    const std::string text(2500, 'x');
    // A width of 1 << 30 never limits a line, so only the byte cap breaks it.
    const std::vector<std::string> lines = Break(text, 1 << 30);
    EXPECT_THAT(lines,
                ElementsAreArray({std::string(kMaxLineBytes, 'x'), std::string(kMaxLineBytes, 'x'),
                                  std::string(2500 - 2 * kMaxLineBytes, 'x')}));
    // ...at its last blank when it has one.
    const std::string words = std::string(1000, 'a') + " " + std::string(100, 'b');
    EXPECT_THAT(Break(words, 1 << 30),
                ElementsAre(std::string(1000, 'a') + " ", std::string(100, 'b')));
}
