// The update packages that fit the connected handheld, judged by file name:
//   model key "_" version "_" languages "_" date ".bin"
// e.g. zp75_V3.08_EN#FR#ES#DE#RU_20190414.bin. Names match in any letter case.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One row of the update page's package list, columns 0 to 3.
struct CatalogueRow {
    std::wstring version;   // V3.08
    std::wstring languages; // EN|FR|ES|DE|RU
    std::wstring date;      // 2019/04/14
    std::wstring size;      // 6.6 MB

    bool operator==(const CatalogueRow&) const = default;
};

// The texts between separators, and the text after the last one (empty when
// the text ends with it). An empty text or separator gives no pieces.
std::vector<std::wstring> SplitText(const std::wstring& text, const std::wstring& separator);

// Upper-cased with the C runtime's wide upper-casing.
std::wstring UpperCase(std::wstring text);

// Two-letter code of an interface language index; any unknown index is EN.
std::wstring PackageLanguageCode(int languageIndex);

// "yyyy/mm/dd" from the last 12 characters of the name (date and ".bin").
std::wstring PackageDateText(const std::wstring& fileName);

// "%.1f B", "%.1f KB" or "%.1f MB".
std::wstring PackageSizeText(std::uint64_t size);

// The row for a package file, or nothing when the name does not have the four
// fields, lacks the language or does not start with the model key.
std::optional<CatalogueRow> MakeCatalogueRow(const std::wstring& fileName, std::uint64_t fileSize,
                                             const std::wstring& modelKey,
                                             const std::wstring& languageCode);

// The package file of a row, below the program folder: update\<name>.
std::wstring PackagePathOfRow(const std::wstring& modelKey, const std::wstring& version,
                              const std::wstring& languages, const std::wstring& date);
