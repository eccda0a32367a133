// Reader of the UTF-8 tab-separated tables that the trouble-code lists are built from.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A fault in an input file, worded "file:line: what".
class CInputError : public std::runtime_error {
  public:
    CInputError(const std::filesystem::path& file, int line, const std::string& what);
};

struct CTsvRow {
    int nLine = 0;
    std::vector<std::wstring> aFields;
};

// Rows after the header line, which must equal header. Empty lines are skipped;
// a row with another number of fields than the header, or text that is not
// UTF-8, is a fault.
std::vector<CTsvRow> ReadTsv(const std::filesystem::path& file, std::string_view header);
