/*
 * Tests the trouble-code list loader and the database it fills. Load feeds bytes through
 * LoadDtcText, which splits lines and converts descriptions from a code page. The loader stores
 * codes in m_aDtcCode and m_mapDesc, notes the first row of each system letter, and hands each
 * kept row to a callback. Later tests cover search through CompleteDtcCode and FindDtcRow, list
 * file names by language, and CheckDtcList's verdict on a list's health.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dtc/dtc_database.h"
#include "dtc/dtc_list_loader.h"

namespace {

struct LoadedRow {
    int row;
    std::wstring code;
    std::wstring description;
    bool operator==(const LoadedRow&) const = default;
};

// Loads bytes as a list and returns the rows handed to the list control.
std::vector<LoadedRow> Load(const std::string& bytes, CDtcDatabase& database, int codePage = 1252) {
    // Row numbers come from the loader and count only kept lines; codePage defaults to 1252.
    std::vector<LoadedRow> rows;
    LoadDtcText(bytes, codePage, database,
                [&rows](int row, const std::wstring& code, const std::wstring& description) {
                    rows.push_back({row, code, description});
                });
    return rows;
}

// Builds one CR LF line per code, with "Text of" and the code as its description, so a case need
// only list codes.
std::string Lines(const std::vector<std::string>& codes) {
    std::string text;
    for (const std::string& code : codes)
        text += code + " Text of " + code + "\r\n";
    return text;
}

struct ParseCase {
    const char* name;
    std::string bytes;
    std::vector<LoadedRow> rows;
};

TEST(DtcListLoader, SplitsLinesAtTheFirstSpaceAndSkipsLinesWithoutOne) {
    const std::string longText(kDtcLinePieceMax - 7, 'a'); // "P0100 " + text + LF fills a piece
    // Lines are split at the first space only, so a double space stays inside the description. A
    // line without a space, empty ones included, is skipped and takes no row. A line longer than a
    // piece is cut: in "longer line" the piece ends after the x and "B1234 tail" becomes a row of
    // its own. In the last case the leftover CR LF forms an empty line, which is skipped.
    const ParseCase cases[] = {
        {"first space",
         "P0001 Fuel Volume  Regulator/Open\r\n",
         {{0, L"P0001", L"Fuel Volume  Regulator/Open"}}},
        {"no space, empty line",
         "P0001 A\r\nP0002\r\n\r\nP0003 C\r\n",
         {{0, L"P0001", L"A"}, {1, L"P0003", L"C"}}},
        {"last line unterminated",
         "P0001 A\r\nP0002 B",
         {{0, L"P0001", L"A"}, {1, L"P0002", L"B"}}},
        {"bare LF ends a line", "P0001 A\nP0002 B\n", {{0, L"P0001", L"A"}, {1, L"P0002", L"B"}}},
        {"empty description kept", "P0004 \r\n", {{0, L"P0004", L""}}},
        {"longest line is one piece",
         "P0100 " + longText + "\r\n",
         {{0, L"P0100", std::wstring(longText.begin(), longText.end())}}},
        {"longer line, rest is its own line",
         "P0100 " + longText + "xB1234 tail\r\nP0200 Z\r\n",
         {{0, L"P0100", std::wstring(longText.begin(), longText.end()) + L"x"},
          {1, L"B1234", L"tail"},
          {2, L"P0200", L"Z"}}},
        {"line end alone in the second piece",
         "P0100 " + longText + "x\r\nP0200 Z\r\n",
         {{0, L"P0100", std::wstring(longText.begin(), longText.end()) + L"x"},
          {1, L"P0200", L"Z"}}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDtcDatabase database;
        EXPECT_EQ(Load(c.bytes, database), c.rows);
        // m_nDtcCount and m_aDtcCode must match the rows handed out, so skipped lines leave no gap
        // in the database either.
        EXPECT_EQ(database.m_nDtcCount, static_cast<int>(c.rows.size()));
        ASSERT_EQ(database.m_aDtcCode.size(), c.rows.size());
        for (const LoadedRow& row : c.rows)
            EXPECT_EQ(database.m_aDtcCode[row.row], row.code);
    }
}

TEST(DtcListLoader, ReadsDescriptionsInTheGivenCodePage) {
    CDtcDatabase database;
    // "Обрыв цепи" in code page 1251.
    const std::vector<LoadedRow> rows =
        Load("P0001 \xCE\xE1\xF0\xFB\xE2 \xF6\xE5\xEF\xE8\r\n", database, 1251);
    // The same words written as UTF-16 code points, which shows the bytes were widened with code
    // page 1251, not the default 1252.
    EXPECT_EQ(rows, (std::vector<LoadedRow>{{0, L"P0001",
                                             L"\u041E\u0431\u0440\u044B\u0432 "
                                             L"\u0446\u0435\u043F\u0438"}}));
}

TEST(DtcListLoader, FirstRowOfEachSystemLetter) {
    struct Case {
        const char* name;
        std::vector<std::string> codes;
        int firstP, firstC, firstB, firstU;
    };
    // A letter with no rows stays -1, and only upper-case P, C, B and U count. So "p0100" takes
    // row 0 without setting a letter, and m_nFirstP becomes 1.
    const Case cases[] = {
        {"all letters", {"P0100", "P0200", "C0035", "B0001", "B0002", "U0101"}, 0, 2, 3, 5},
        {"no B lines", {"P0100", "C0035", "C0040", "U0101"}, 0, 1, -1, 3},
        {"only U lines", {"U0101", "U0102"}, -1, -1, -1, 0},
        {"lower case is no letter", {"p0100", "P0200"}, 1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDtcDatabase database;
        Load(Lines(c.codes), database);
        EXPECT_EQ(database.m_nFirstP, c.firstP);
        EXPECT_EQ(database.m_nFirstC, c.firstC);
        EXPECT_EQ(database.m_nFirstB, c.firstB);
        EXPECT_EQ(database.m_nFirstU, c.firstU);
    }
}

TEST(DtcListLoader, MissingFileLeavesEverythingEmpty) {
    CDtcDatabase database;
    int rows = 0;
    LoadDtcFile(std::string(OVALO_TEST_DATA_DIR) + "/no-such-list.txt", 1252, database,
                [&rows](int, const std::wstring&, const std::wstring&) { ++rows; });
    // A missing file hands out no rows and leaves an empty but usable database: FindDtcRow gives
    // -1 and CompleteDtcCode returns its text unchanged.
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(database.m_nDtcCount, 0);
    EXPECT_EQ(database.FindDtcRow(L"P0100"), -1);
    EXPECT_EQ(database.CompleteDtcCode(L"P0"), L"P0");
}

TEST(DtcListLoader, FileNameByLanguage) {
    // Languages with their own list map to it; 11 and -1 fall back to the English file.
    const std::pair<int, const char*> cases[] = {
        {0, "dtc/en_OBDII.txt"},  {3, "dtc/de_OBDII.txt"},  {4, "dtc/pl_OBDII.txt"},
        {10, "dtc/ru_OBDII.txt"}, {11, "dtc/en_OBDII.txt"}, {-1, "dtc/en_OBDII.txt"},
    };
    for (const auto& [language, name] : cases)
        EXPECT_EQ(DtcListFileName(language), name) << language;
}

class DtcSearch : public testing::Test {
  protected:
    void SetUp() override {
        // P0420 appears twice, make-tagged line first and generic line last, and P0450 has an
        // empty description.
        Load("P0100 Air flow\r\n"
             "P0420 [Ford] Catalyst maker text\r\n"
             "P0420 Catalyst generic\r\n"
             "P0440 Evaporative system\r\n"
             "P0450 \r\n"
             "C0035 Wheel speed\r\n"
             "C0040 Wheel speed right\r\n"
             "B0001 Airbag\r\n"
             "U0101 Lost communication\r\n",
             m_database);
    }
    CDtcDatabase m_database;
};

TEST_F(DtcSearch, CompletesWithinTheTextsSystemLetter) {
    // Completion returns the first code within the text's letter that starts with the text, so "C"
    // gives C0035 and "P04" gives P0420. The text comes back unchanged when nothing matches:
    // empty, lower case, too long, or with a trailing space.
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"C", L"C0035"}, {L"P04", L"P0420"}, {L"P0440", L"P0440"}, {L"P04400", L"P04400"},
        {L"P9", L"P9"},   {L"X1", L"X1"},     {L"", L""},           {L"p04", L"p04"},
        {L"B", L"B0001"}, {L"U01", L"U0101"}, {L"C0040", L"C0040"}, {L"P0420 ", L"P0420 "},
    };
    for (const auto& [text, completed] : cases)
        EXPECT_EQ(m_database.CompleteDtcCode(text), completed)
            << "text: " << std::string(text.begin(), text.end());
}

TEST_F(DtcSearch, FindsTheLastRowOfACode) {
    // FindDtcRow gives the last row of a code, so P0420 lands on row 2, its generic line. A code
    // with an empty description, a prefix, an unknown code or a lower-case one gives -1.
    const std::pair<std::wstring, int> cases[] = {
        {L"P0420", 2},  {L"P0100", 0}, {L"U0101", 8}, // repeated code: its last line
        {L"P0450", -1},                               // empty description
        {L"X0100", -1}, {L"P04", -1},  {L"P9999", -1}, {L"p0100", -1},
    };
    for (const auto& [code, row] : cases)
        EXPECT_EQ(m_database.FindDtcRow(code), row) << std::string(code.begin(), code.end());
    // m_mapDesc keeps the last description of a repeated code. m_nDtcCount counts all nine lines,
    // the empty-description P0450 included.
    EXPECT_EQ(m_database.m_mapDesc.at(L"P0420"), L"Catalyst generic");
    EXPECT_EQ(m_database.m_nDtcCount, 9);
}

// A list without B lines still completes its C codes: the C rows end where
// the U rows begin.
TEST(DtcSearchWithoutLetter, CompletesTheLetterBeforeAMissingOne) {
    CDtcDatabase database;
    Load(Lines({"P0100", "C0035", "C0040", "U0101"}), database);
    EXPECT_EQ(database.m_nFirstB, -1);
    EXPECT_EQ(database.CompleteDtcCode(L"C"), L"C0035");
    EXPECT_EQ(database.CompleteDtcCode(L"C004"), L"C0040");
    EXPECT_EQ(database.FindDtcRow(L"C0040"), 2);
    // With no B rows at all, "B" finds nothing to complete and comes back as typed.
    EXPECT_EQ(database.CompleteDtcCode(L"B"), L"B");
}

// A list cut short, or empty, must not load silently.
TEST(DtcListLoader, TellsASoundListFromADamagedOrEmptyOne) {
    const std::string whole =
        Lines({"P0100", "P0100", "P0A01", "C0001", "B0001", "U0001", "U3000"});
    // A sound list ends in a line end and keeps its letters in the order P, C, B, U, with codes
    // ascending inside each letter. A cut anywhere, a P after the U rows, or P0200 before P0100
    // makes it Damaged; a list with no usable row is Empty.
    const std::pair<std::string, DtcListHealth> cases[] = {
        {whole, DtcListHealth::Sound},
        {whole.substr(0, whole.size() - 1), DtcListHealth::Damaged},    // last line end cut
        {whole.substr(0, whole.find("C0001")), DtcListHealth::Damaged}, // cut at a line end
        {whole.substr(0, whole.size() - 9), DtcListHealth::Damaged},    // cut within a line
        {Lines({"P0100", "C0001", "B0001", "U0001", "P0200"}), DtcListHealth::Damaged},
        {Lines({"P0200", "P0100", "C0001", "B0001", "U0001"}), DtcListHealth::Damaged},
        {"", DtcListHealth::Empty},
        {"garbage-without-a-blank\r\n", DtcListHealth::Empty},
    };
    for (const auto& [bytes, health] : cases) {
        CDtcDatabase database;
        Load(bytes, database);
        // CheckDtcList judges the raw bytes together with the database that was loaded from them.
        EXPECT_EQ(CheckDtcList(bytes, database), health) << bytes;
    }
}

} // namespace
