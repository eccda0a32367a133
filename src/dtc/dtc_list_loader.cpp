/*
 * Turns a list file's bytes into database rows. CR LF pairs become LF, the text is cut into pieces
 * of at most kDtcLinePieceMax bytes that end at a line end where one falls inside, and each piece
 * is converted with the code page and split at its first space. CheckDtcList then grades the
 * outcome from the raw bytes and the filled database; LoadDtcFile and LoadDtcDatabase chain
 * reading, loading and grading.
 */
#include "dtc/dtc_list_loader.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "textlib/codepage.h"
#include "textlib/languageinfo.h"

namespace {

// The lists are read as text: CR LF counts as one line end.
std::string JoinCrLf(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        // A lone CR is kept and ends up in its line's text.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        text.push_back(bytes[i]);
    }
    return text;
}

void AddLine(std::string_view line, int codePage, CDtcDatabase& database,
             const DtcRowSink& addRow) {
    const std::wstring wide = ToWideByCodePage(std::string(line), codePage);
    const size_t space = wide.find(L' ');
    // A line without a space, the empty line included, adds no row.
    if (space == std::wstring::npos)
        return;
    const std::wstring code = wide.substr(0, space);
    // Everything after the first space, further spaces included, is the description: "P0100 Mass
    // air" gives the code P0100.
    const std::wstring description = wide.substr(space + 1);
    const int row = database.AddDtcRow(code, description);
    if (addRow)
        addRow(row, code, description);
}

} // namespace

std::string DtcListFileName(int nLanguage) {
    return std::string("dtc/") + LanguageOrEnglish(nLanguage).pszCode + "_OBDII.txt";
}

void LoadDtcText(std::string_view bytes, int codePage, CDtcDatabase& database,
                 const DtcRowSink& addRow) {
    const std::string text = JoinCrLf(bytes);
    size_t pos = 0;
    while (pos < text.size()) {
        size_t length = std::min(kDtcLinePieceMax, text.size() - pos);
        const size_t lineEnd = text.find('\n', pos);
        // With an LF at offset 10, the piece is 11 bytes and the LF is dropped; with no LF in the
        // first 2599 bytes, those 2599 bytes form one line and the rest starts the next.
        const bool endsLine = lineEnd != std::string::npos && lineEnd - pos < length;
        if (endsLine)
            length = lineEnd - pos + 1;
        std::string_view piece(text.data() + pos, length);
        if (endsLine)
            piece.remove_suffix(1);
        AddLine(piece, codePage, database, addRow);
        pos += length;
    }
}

DtcListHealth CheckDtcList(std::string_view bytes, const CDtcDatabase& database) {
    if (database.m_nDtcCount == 0)
        return DtcListHealth::Empty;
    // The raw bytes are tested, so a file ending in CR LF passes, and one whose last line has no
    // end is Damaged.
    if (bytes.empty() || bytes.back() != '\n')
        return DtcListHealth::Damaged;
    if (database.m_nFirstP < 0 || database.m_nFirstC < 0 || database.m_nFirstB < 0 ||
        database.m_nFirstU < 0)
        return DtcListHealth::Damaged;
    // Orders codes by the letter's place in PCBU, then by the rest of the code; other letters and
    // the empty code map to npos and sort after U.
    const auto place = [](const std::wstring& code) {
        return std::make_pair(std::wstring_view(L"PCBU").find(code.empty() ? L'?' : code[0]),
                              std::wstring_view(code).substr(code.empty() ? 0 : 1));
    };
    // Each adjacent pair must be non-decreasing; equal codes pass.
    for (size_t i = 1; i < database.m_aDtcCode.size(); ++i) {
        if (place(database.m_aDtcCode[i]) < place(database.m_aDtcCode[i - 1]))
            return DtcListHealth::Damaged;
    }
    return DtcListHealth::Sound;
}

DtcListHealth LoadDtcFile(const std::string& path, int codePage, CDtcDatabase& database,
                          const DtcRowSink& addRow) {
    std::ifstream file(path, std::ios::binary);
    // A missing or unreadable file reads as Empty and adds no rows.
    if (!file)
        return DtcListHealth::Empty;
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    LoadDtcText(bytes, codePage, database, addRow);
    return CheckDtcList(bytes, database);
}

int LoadDtcDatabase(int nLanguage, CDtcDatabase& database, const DtcRowSink& addRow,
                    DtcListHealth* health) {
    const DtcListHealth found =
        LoadDtcFile(DtcListFileName(nLanguage), g_nCodePage, database, addRow);
    if (health)
        *health = found;
    // The outcome travels only through health; the return value is 1 in every case.
    return 1;
}
