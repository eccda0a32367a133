// Turns the reference table and our translations into the bytes of one
// trouble-code list per language.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct CReferenceRow {
    std::wstring strCode;
    std::wstring strMake; // empty for a generic code
    std::wstring strEnglish;
    std::wstring strGerman;
    int nLine = 0;
};

struct CReferenceTable {
    std::filesystem::path file;
    std::vector<CReferenceRow> aRows;
};

// A text and where it was written, for naming the place of a fault.
struct CSourcedText {
    std::wstring strText;
    std::filesystem::path file;
    int nLine = 0;
};

// One translation per reference row, empty where the row has none.
using TranslationColumn = std::vector<std::optional<CSourcedText>>;

CReferenceTable ReadReferenceTable(const std::filesystem::path& file);

// Reads "code<TAB>make<TAB>text" rows keyed by code and make. Where one key
// stands on several reference rows, its n-th translation goes to its n-th row.
// Translations that match no row are reported in warnings.
TranslationColumn ReadTranslations(const CReferenceTable& reference,
                                   const std::filesystem::path& file,
                                   std::vector<std::string>& warnings);

// A text column of the reference itself (English or German), empty where a row has none.
TranslationColumn ReferenceColumn(const CReferenceTable& reference,
                                  std::wstring CReferenceRow::*column);

// Fills the gaps of base from overrides, which win where both have a text.
TranslationColumn Overlay(TranslationColumn base, const TranslationColumn& overrides);

struct CEncodedList {
    std::string bytes;
    int nTranslated = 0;
};

// "CODE [Make] text" lines with CR LF in the code page: letters P, C, B, U,
// codes ascending, and a code's generic line after its manufacturer lines so
// that a search, which finds a code's last line, gives its generic meaning.
// Rows without a translation show the English text. A translation that the
// code page cannot hold is a fault.
CEncodedList BuildDtcList(const CReferenceTable& reference, const TranslationColumn& translations,
                          int nCodePage);
