// Breaking a report into lines that fit the printed body's width. The text is
// in the system's ANSI code page; the caller measures characters in the
// selected font.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class ICharMeasure {
  public:
    virtual ~ICharMeasure() = default;
    // Width of one character (one byte, or a lead byte and its trail byte).
    virtual int Width(std::string_view character) = 0;
    // True when the byte starts a two-byte character of the code page.
    virtual bool IsLeadByte(unsigned char byte) const = 0;
};

// Most bytes a line takes; a longer run is broken there as a full line is.
constexpr std::size_t kMaxLineBytes = 1023;

// A leading line break is skipped. A line ends at CR LF, LF or CR, or when the
// next character would reach the width: then just after the last blank or
// comma of the line, else before that character. A line takes at least one
// character, however narrow the width.
std::vector<std::string> BreakIntoLines(std::string_view text, int width, ICharMeasure& measure);
