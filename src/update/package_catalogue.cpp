/*
 * Turns update package file names into rows of the package list, and rows back into paths.
 * MakeCatalogueRow upper-cases a name, splits it into four underscore fields, checks the language
 * list and the model prefix, and formats the version, languages, date and size. PackagePathOfRow
 * rebuilds the file path from a row's texts. SplitText, through Fields, does all the splitting,
 * and UpperCase makes the comparisons independent of letter case.
 */
#include "update/package_catalogue.h"

#include <algorithm>
#include <cstdio>
#include <cwctype>

#include "textlib/languageinfo.h"

namespace {

constexpr std::size_t kFieldCount = 4;
constexpr std::size_t kDateAndExtensionLength = 12;

// Pieces of text + separator without the empty last one: the splitting
// that the package name fields use.
std::vector<std::wstring> Fields(const std::wstring& text, const std::wstring& separator) {
    // Appending a separator and dropping the last piece removes one trailing empty field. "A_B"
    // becomes "A_B_", then {A, B, ""}, then {A, B}. An empty text becomes "_", then {"", ""}, then
    // {""}.
    std::vector<std::wstring> pieces = SplitText(text + separator, separator);
    if (!pieces.empty())
        pieces.pop_back();
    return pieces;
}

// Like substr, but a start behind the end gives the empty text.
std::wstring Part(const std::wstring& text, std::size_t start, std::size_t count) {
    return start < text.size() ? text.substr(start, count) : std::wstring();
}

std::wstring Join(const std::vector<std::wstring>& pieces, wchar_t separator) {
    std::wstring joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            joined += separator;
        joined += pieces[i];
    }
    return joined;
}

// Each char becomes one wchar_t by value, which keeps ASCII texts such as the printed sizes
// unchanged.
std::wstring Widen(const char* text) {
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

} // namespace

std::vector<std::wstring> SplitText(const std::wstring& text, const std::wstring& separator) {
    std::vector<std::wstring> pieces;
    if (text.empty() || separator.empty())
        return pieces;
    std::size_t start = 0;
    // Each search restarts after the separator just found, so pieces never overlap, and two
    // adjacent separators yield an empty piece.
    for (std::size_t found; (found = text.find(separator, start)) != std::wstring::npos;
         start = found + separator.size())
        pieces.push_back(text.substr(start, found - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

std::wstring UpperCase(std::wstring text) {
    std::ranges::transform(text, text.begin(),
                           [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
    return text;
}

std::wstring PackageLanguageCode(int languageIndex) {
    return Widen(LanguageOrEnglish(languageIndex).pszUpperCode);
}

std::wstring PackageDateText(const std::wstring& fileName) {
    const std::wstring tail = fileName.size() > kDateAndExtensionLength
                                  ? fileName.substr(fileName.size() - kDateAndExtensionLength)
                                  : fileName;
    // Example: "ZP75_V3.08_EN#FR_20190414.bin" has the tail "20190414.bin", giving "2019/04/14".
    // Part keeps short names from throwing: "abc" gives "abc//".
    return Part(tail, 0, 4) + L"/" + Part(tail, 4, 2) + L"/" + Part(tail, 6, 2);
}

std::wstring PackageSizeText(std::uint64_t size) {
    char text[32];
    const double bytes = static_cast<double>(size);
    // The limits use whole bytes, so 1023 gives "1023.0 B" and 1024 gives "1.0 KB"; 6920601 bytes
    // gives "6.6 MB".
    if (size < 1024)
        std::snprintf(text, sizeof text, "%.1f B", bytes);
    else if (size < 1024 * 1024)
        std::snprintf(text, sizeof text, "%.1f KB", bytes / 1024);
    else
        std::snprintf(text, sizeof text, "%.1f MB", bytes / (1024 * 1024));
    return Widen(text);
}

std::optional<CatalogueRow> MakeCatalogueRow(const std::wstring& fileName, std::uint64_t fileSize,
                                             const std::wstring& modelKey,
                                             const std::wstring& languageCode) {
    // An empty model key would make the prefix check pass for any name, so it is refused here.
    if (fileName.empty() || modelKey.empty())
        return std::nullopt;
    const std::wstring model = UpperCase(modelKey);
    const std::wstring language = UpperCase(languageCode);

    // Example: "zp75_V3.08_EN#FR_20190414.bin" gives the fields ZP75, V3.08, EN#FR and
    // 20190414.BIN, so the version always appears upper-cased.
    const std::vector<std::wstring> fields = Fields(UpperCase(fileName), L"_");
    if (fields.size() != kFieldCount)
        return std::nullopt;
    const std::vector<std::wstring> languages = Fields(fields[2], L"#");
    // The code must equal one whole entry of the list. An empty language field gives one empty
    // entry, which only an empty language code matches.
    if (languages.empty() || std::ranges::find(languages, language) == languages.end())
        return std::nullopt;
    // The key is compared with the start of the whole name, not with the first field, so the key
    // "zp75" also accepts "ZP750_V1_EN_20190101.bin".
    if (UpperCase(fileName.substr(0, model.size())) != model)
        return std::nullopt;

    return CatalogueRow{fields[1], Join(languages, L'|'), PackageDateText(fileName),
                        PackageSizeText(fileSize)};
}

std::wstring PackagePathOfRow(const std::wstring& modelKey, const std::wstring& version,
                              const std::wstring& languages, const std::wstring& date) {
    // Undoes the row's formatting. With the key zp75, V3.08, "EN|FR" and "2019/04/14", the result
    // is update\zp75_V3.08_EN#FR_20190414.bin. Letter case may differ from the file on disk, which
    // Windows names ignore.
    std::wstring languageField = languages;
    std::ranges::replace(languageField, L'|', L'#');
    std::wstring dateField = date;
    std::erase(dateField, L'/');
    return L"update\\" + modelKey + L"_" + version + L"_" + languageField + L"_" + dateField +
           L".bin";
}
