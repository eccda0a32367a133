/*
 * Reads a whole UTF-8 tab-separated file into rows of wide strings, checking the header and the
 * field count. Each row keeps its 1-based line number for error messages. ReadTsv strips an
 * optional UTF-8 byte order mark and splits lines with SplitLines. It checks the header, then
 * splits each nonempty line with SplitFields and decodes every field through iconv in DecodeUtf8.
 * Every fault is thrown as a CInputError worded file:line: message.
 */
#include "tsv_reader.h"

#include <algorithm>
#include <fstream>
#include <iconv.h>
#include <iterator>

namespace {

// False when the bytes are not UTF-8.
bool DecodeUtf8(std::string_view bytes, std::wstring& wide) {
    // One wide character per input byte is always enough, because UTF-8 never gives more
    // characters than bytes; the unused tail is cut off after conversion.
    wide.assign(bytes.size(), L'\0');
    if (bytes.empty())
        return true;
    const iconv_t cd = iconv_open("WCHAR_T", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* out = reinterpret_cast<char*>(wide.data());
    size_t outLeft = wide.size() * sizeof(wchar_t);
    // iconv advances in and out and counts down inLeft and outLeft; an invalid or truncated
    // sequence stops it early.
    const bool ok = iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1);
    iconv_close(cd);
    wide.resize(wide.size() - outLeft / sizeof(wchar_t));
    // A failing call and leftover input both count as not UTF-8.
    return ok && inLeft == 0;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // On a last line without a newline, find returns npos and min turns it into the text's
        // length.
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // Accepts CR LF files as well as LF files.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        // min keeps the removal inside the view on the last line. A trailing newline adds no empty
        // final line, because the loop ends on empty text.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (size_t tab = line.find('\t'); tab != std::string_view::npos;
         tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    // A line with n tabs gives n+1 fields; for example "a\t\tb" gives a, an empty field and b, and
    // a line with no tab is one field.
    fields.push_back(line.substr(start));
    return fields;
}

} // namespace

CInputError::CInputError(const std::filesystem::path& file, int line, const std::string& what)
    : std::runtime_error(file.string() + ":" + std::to_string(line) + ": " + what) {}

std::vector<CTsvRow> ReadTsv(const std::filesystem::path& file, std::string_view header) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw CInputError(file, 0, "cannot be read");
    // text owns the bytes, and every string_view below points into it.
    std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    std::string_view rest = text;
    if (rest.starts_with("\xEF\xBB\xBF"))
        rest.remove_prefix(3);

    const std::vector<std::string_view> lines = SplitLines(rest);
    // The first line must match the header exactly, with no extra tab or space.
    if (lines.empty() || lines[0] != header)
        throw CInputError(file, 1, "the header must be \"" + std::string(header) + "\"");
    const size_t fieldCount = SplitFields(header).size();

    std::vector<CTsvRow> rows;
    for (size_t i = 1; i < lines.size(); ++i) {
        const int lineNumber = static_cast<int>(i + 1);
        // Skipped empty lines still advance the numbering, so later messages name the true line.
        if (lines[i].empty())
            continue;
        const std::vector<std::string_view> fields = SplitFields(lines[i]);
        if (fields.size() != fieldCount)
            throw CInputError(file, lineNumber,
                              "expected " + std::to_string(fieldCount) + " tab-separated fields");
        CTsvRow& row = rows.emplace_back();
        row.nLine = lineNumber;
        for (std::string_view field : fields) {
            if (!DecodeUtf8(field, row.aFields.emplace_back()))
                throw CInputError(file, lineNumber, "text is not UTF-8");
        }
    }
    return rows;
}
