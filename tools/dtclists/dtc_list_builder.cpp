/*
 * Reads the reference table and the per-language translation tables into row-aligned columns, then
 * encodes them into one CR LF list per code page. ReadReferenceTable checks each row.
 * ReadTranslations and ReferenceColumn each give a TranslationColumn indexed like reference.aRows,
 * and Overlay merges two such columns. BuildDtcList walks the rows in ListOrder and uses the
 * translation where there is one, English otherwise. EncodeLine narrows each line and throws
 * CInputError with the text's file and line when the code page lacks a character or the line is
 * too long. A column passed to BuildDtcList must have an entry for every reference row, since it
 * is indexed by row.
 */
#include "dtc_list_builder.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <numeric>
#include <utility>

#include "dtc/dtc_list_loader.h"
#include "textlib/codepage_platform.h"
#include "tsv_reader.h"

namespace {

// A code is exactly five characters: one of P, C, B, U, then four uppercase hex digits. For
// example P0A1F passes, while p0a1f and P0A1 fail; ListOrder relies on this for its find and
// stoul.
bool IsDtcCode(const std::wstring& code) {
    return code.size() == 5 && std::wstring(L"PCBU").find(code[0]) != std::wstring::npos &&
           std::all_of(code.begin() + 1, code.end(), [](wchar_t ch) {
               return (ch >= L'0' && ch <= L'9') || (ch >= L'A' && ch <= L'F');
           });
}

// Letter, code, then the generic line after the manufacturer lines; the
// reference order breaks ties.
std::vector<size_t> ListOrder(const std::vector<CReferenceRow>& rows) {
    // Sorts indices instead of rows, so the caller can still reach each row's translation by its
    // original index.
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    const auto key = [&rows](size_t index) {
        const CReferenceRow& row = rows[index];
        const size_t letter = std::wstring(L"PCBU").find(row.strCode[0]);
        // Example: a generic P0100 at index i gives (0, 0x100, true, i) and a manufacturer P0100
        // at j gives (0, 0x100, false, j). false sorts before true, so the generic line comes
        // after the manufacturer lines. For four fixed-width hex digits, numeric order equals text
        // order.
        return std::make_tuple(letter, std::stoul(row.strCode.substr(1), nullptr, 16),
                               row.strMake.empty(), index);
    };
    // The index is part of the key, so no two keys are equal and the unstable std::sort still
    // gives one fixed order.
    std::sort(order.begin(), order.end(), [&key](size_t a, size_t b) { return key(a) < key(b); });
    return order;
}

std::string HexOf(wchar_t ch) {
    char text[16];
    // At least four hex digits, for example U+2013; wider values print more digits.
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(ch));
    return text;
}

// Empty when the code page lacks a character of the text; that character is badChar.
std::optional<std::string> Encode(const std::wstring& text, int nCodePage, wchar_t& badChar) {
    bool lossless = true;
    // The whole text is narrowed once; the per-character pass below runs only on failure, to name
    // the first character the code page cannot hold.
    std::string bytes = codepage_platform::Narrow(text, nCodePage, &lossless);
    if (lossless)
        return bytes;
    for (wchar_t ch : text) {
        codepage_platform::Narrow(std::wstring(1, ch), nCodePage, &lossless);
        if (!lossless) {
            badChar = ch;
            break;
        }
    }
    return std::nullopt;
}

// The English stand-in may carry dashes that a code page lacks; a plain
// hyphen says the same.
std::wstring PlainDashes(std::wstring text) {
    // En dash and em dash both become an ASCII hyphen.
    std::replace_if(
        text.begin(), text.end(), [](wchar_t ch) { return ch == L'\u2013' || ch == L'\u2014'; },
        L'-');
    return text;
}

std::wstring LinePrefix(const CReferenceRow& row) {
    // Example: code P0100 with no make gives "P0100 ", and with make M gives "P0100 [M] ".
    return row.strMake.empty() ? row.strCode + L" " : row.strCode + L" [" + row.strMake + L"] ";
}

std::string EncodeLine(const CReferenceRow& row, const CSourcedText& text, bool isStandIn,
                       int nCodePage) {
    wchar_t badChar = 0;
    std::optional<std::string> line = Encode(LinePrefix(row) + text.strText, nCodePage, badChar);
    // Only the English text of an untranslated row gets the dash retry; a translation the code
    // page lacks is reported, not altered.
    if (!line && isStandIn)
        line = Encode(LinePrefix(row) + PlainDashes(text.strText), nCodePage, badChar);
    if (!line)
        throw CInputError(text.file, text.nLine,
                          "character " + HexOf(badChar) + " is not in code page " +
                              std::to_string(nCodePage));
    // The 2 counts the CR LF appended below, so kDtcLinePieceMax bounds the whole line including
    // its terminator.
    if (line->size() + 2 > kDtcLinePieceMax)
        throw CInputError(text.file, text.nLine,
                          "line longer than " + std::to_string(kDtcLinePieceMax) + " bytes");
    return *line + "\r\n";
}

} // namespace

CReferenceTable ReadReferenceTable(const std::filesystem::path& file) {
    CReferenceTable table{file, {}};
    // ReadTsv has checked the four-field header and the field count, so indices 0 to 3 exist on
    // every row; make and German may be empty.
    for (CTsvRow& row : ReadTsv(file, "code\tmake\ten\tde")) {
        if (!IsDtcCode(row.aFields[0]))
            throw CInputError(file, row.nLine, "not a trouble code");
        if (row.aFields[2].empty())
            throw CInputError(file, row.nLine, "no English text");
        // The source line number is kept so later faults and warnings can point back to this row.
        table.aRows.push_back({std::move(row.aFields[0]), std::move(row.aFields[1]),
                               std::move(row.aFields[2]), std::move(row.aFields[3]), row.nLine});
    }
    return table;
}

TranslationColumn ReadTranslations(const CReferenceTable& reference,
                                   const std::filesystem::path& file,
                                   std::vector<std::string>& warnings) {
    // Translations are grouped by (code, make) in file order; each reference row with that key
    // takes the next one from the front of the deque.
    std::map<std::pair<std::wstring, std::wstring>, std::deque<CSourcedText>> byKey;
    for (CTsvRow& row : ReadTsv(file, "code\tmake\ttext"))
        byKey[{row.aFields[0], row.aFields[1]}].push_back(
            {std::move(row.aFields[2]), file, row.nLine});

    TranslationColumn column(reference.aRows.size());
    for (size_t i = 0; i < reference.aRows.size(); ++i) {
        const CReferenceRow& row = reference.aRows[i];
        auto match = byKey.find({row.strCode, row.strMake});
        if (match == byKey.end() || match->second.empty())
            continue;
        // An empty translation still uses up its place. Example: two generic P0100 reference rows
        // and the translation lines "" then "x" leave the first row untranslated and give the
        // second "x".
        if (!match->second.front().strText.empty())
            column[i] = std::move(match->second.front());
        match->second.pop_front();
    }
    // Whatever is left in any deque matched no reference row: either an unknown key, or more lines
    // than rows for a key. Each becomes a warning, not a fault.
    for (const auto& [key, unused] : byKey) {
        for (const CSourcedText& text : unused)
            warnings.push_back(file.string() + ":" + std::to_string(text.nLine) +
                               ": no reference row with this code and make");
    }
    return column;
}

TranslationColumn ReferenceColumn(const CReferenceTable& reference,
                                  std::wstring CReferenceRow::*column) {
    TranslationColumn texts(reference.aRows.size());
    for (size_t i = 0; i < reference.aRows.size(); ++i) {
        const CReferenceRow& row = reference.aRows[i];
        // Empty cells stay nullopt, so Overlay and BuildDtcList treat them as untranslated.
        if (!(row.*column).empty())
            texts[i] = CSourcedText{row.*column, reference.file, row.nLine};
    }
    return texts;
}

TranslationColumn Overlay(TranslationColumn base, const TranslationColumn& overrides) {
    // Only the common length is merged; base entries beyond overrides keep their value, and extra
    // overrides are dropped.
    for (size_t i = 0; i < base.size() && i < overrides.size(); ++i) {
        if (overrides[i])
            base[i] = overrides[i];
    }
    return base;
}

CEncodedList BuildDtcList(const CReferenceTable& reference, const TranslationColumn& translations,
                          int nCodePage) {
    CEncodedList list;
    for (size_t index : ListOrder(reference.aRows)) {
        const CReferenceRow& row = reference.aRows[index];
        const std::optional<CSourcedText>& translation = translations[index];
        // Only rows with a translation count toward nTranslated; rows shown in English do not.
        if (translation) {
            list.bytes += EncodeLine(row, *translation, false, nCodePage);
            ++list.nTranslated;
        } else {
            const CSourcedText english{row.strEnglish, reference.file, row.nLine};
            list.bytes += EncodeLine(row, english, true, nCodePage);
        }
    }
    return list;
}
