// Reader of the authored text sources: UTF-8, one entry per line
// "FF0000000001 = text", escapes \n and \\, '#' comments and blank lines.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct TextEntry {
    std::array<unsigned char, 6> id;
    std::wstring text;
    int nLine;
};

struct TextSource {
    std::vector<TextEntry> entries;
    // Set when the source is not well formed, with the line it concerns.
    std::string error;
    int nErrorLine = 0;
};

TextSource ParseTextSource(std::string_view content);
