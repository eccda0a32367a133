// The trouble-code list generator, run as the build runs it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "dtc/dtc_list_loader.h"
#include "textlib/codepage_platform.h"
#include "textlib/languageinfo.h"

namespace fs = std::filesystem;

namespace {

// Both paths come from build-time definitions: the generator binary in the build tree and the
// fixture tables in the test data folder.
const fs::path kGenerator = fs::path(OVALO_BINARY_DIR) / "tools/dtclists/ovalo_dtclists";
const fs::path kFixtures = fs::path(OVALO_TEST_DATA_DIR) / "dtc";

std::string ReadBytes(const fs::path& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lines without their CR LF; a line end of any other kind fails the test.
std::vector<std::string> CrLfLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t lf = bytes.find('\n'); lf != std::string::npos; lf = bytes.find('\n', start)) {
        // lf > start keeps bytes[lf - 1] inside the current line, so a bare LF at the start of a
        // line fails instead of looking back at the previous line's CR.
        EXPECT_TRUE(lf > start && bytes[lf - 1] == '\r') << "bare LF after line " << lines.size();
        lines.push_back(bytes.substr(start, lf - 1 - start));
        start = lf + 1;
    }
    // Bytes after the last LF leave start short of the end and fail the test; an empty file passes
    // with no lines.
    EXPECT_EQ(start, bytes.size()) << "last line has no line end";
    return lines;
}

std::vector<std::string> CodesOf(const std::vector<std::string>& lines) {
    std::vector<std::string> codes;
    for (const std::string& line : lines)
        codes.push_back(line.substr(0, line.find(' ')));
    return codes;
}

struct GeneratorRun {
    // Stays -1 when the generator did not exit normally.
    int exitCode = -1;
    std::string out;
    std::string err;
};

class DtcListGenerator : public testing::Test {
  protected:
    void SetUp() override {
        // The folder name joins the test name and the process id, so separate test processes never
        // share output; it is wiped first in case an earlier run left it behind.
        m_folder = fs::temp_directory_path() /
                   ("dtclists_" +
                    std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
                    "_" + std::to_string(getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    GeneratorRun Generate(const fs::path& reference, const fs::path& translations) {
        const fs::path out = m_folder / "out.txt";
        const fs::path err = m_folder / "err.txt";
        // Passes the reference table, the translation folder and the output list folder, each in
        // single quotes, and sends stdout and stderr to files that are read back afterwards.
        const std::string command = "'" + kGenerator.string() + "' '" + reference.string() + "' '" +
                                    translations.string() + "' '" + Lists().string() + "' >'" +
                                    out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        // std::system returns a wait status; WIFEXITED and WEXITSTATUS take the exit code from it,
        // and a run ended by a signal reports -1.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(out), ReadBytes(err)};
    }

    // The list folder given to the generator; List reads one language's file, named by its code
    // plus "_OBDII.txt".
    fs::path Lists() const { return m_folder / "dtc"; }
    std::string List(const std::string& code) const {
        return ReadBytes(Lists() / (code + "_OBDII.txt"));
    }

    fs::path m_folder;
};

TEST_F(DtcListGenerator, EnglishListOrderedWithMakesAndGenericLast) {
    const GeneratorRun run = Generate(kFixtures / "reference.tsv", kFixtures / "translations");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The expected order: P codes first, then C, B and U, ascending within a letter. A repeated
    // code lists its make-tagged lines in label order before its generic line. \x97 is the em dash
    // in code page 1252.
    EXPECT_EQ(List("en"), "P00A0 Charge Air Cooler Temperature Sensor\r\n"
                          "P0100 Air Flow Meter Circuit\r\n"
                          "P0420 [Ford/Lincoln] Catalyst Below Threshold Bank 1\r\n"
                          "P0420 [Toyota] Catalyst Warm-up Efficiency Low\r\n"
                          "P0420 Catalyst System Efficiency Low \x97 Bank 1\r\n"
                          "P1A05 [Other] Sample Maker Text One\r\n"
                          "P1A05 [Other] Sample Maker Text Two\r\n"
                          "C0010 Left Front Inlet Valve\r\n"
                          "C0035 Left Front Wheel Speed Sensor\r\n"
                          "B0001 Driver Airbag Stage 1 Control\r\n"
                          "U0101 Lost Communication With Transmission Module\r\n");
}

TEST_F(DtcListGenerator, AllListsHaveTheSameCodesWithCrLf) {
    const GeneratorRun run = Generate(kFixtures / "reference.tsv", kFixtures / "translations");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> english = CodesOf(CrLfLines(List("en")));
    // The fixture reference has 11 rows, and every language from AllLanguages must list the same
    // codes in the same order, each line ending in CR LF.
    ASSERT_EQ(english.size(), 11u);
    for (const LanguageInfo& language : AllLanguages()) {
        SCOPED_TRACE(language.pszCode);
        EXPECT_EQ(CodesOf(CrLfLines(List(language.pszCode))), english);
    }
}

// Each line read back in its language's code page; English stands in where
// a row has no translation, with the make label unchanged.
TEST_F(DtcListGenerator, TranslationsInTheirCodePagesWithEnglishStandIn) {
    const GeneratorRun run = Generate(kFixtures / "reference.tsv", kFixtures / "translations");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    struct Case {
        const char* language;
        size_t row;
        std::wstring line;
    };
    const Case cases[] = {
        {"fr", 4, L"P0420 Efficacit\u00e9 du catalyseur faible \u2014 rang\u00e9e 1"},
        {"fr", 3, L"P0420 [Toyota] Efficacit\u00e9 du catalyseur en chauffe faible"},
        {"fr", 7, L"C0010 Left Front Inlet Valve"},
        {"de", 10, L"U0101 Kommunikation mit Getriebesteuerger\u00e4t verloren"},
        // Our German file overrides the reference's "Luftmassenmesser Stromkreis".
        {"de", 1, L"P0100 Luftmassenmesser Schaltkreis"},
        {"de", 3, L"P0420 [Toyota] Katalysator Wirkungsgrad beim Warmlaufen niedrig"},
        {"de", 2, L"P0420 [Ford/Lincoln] Catalyst Below Threshold Bank 1"},
        {"pl", 1, L"P0100 Obw\u00f3d przep\u0142ywomierza powietrza, z\u0142a warto\u015b\u0107"},
        {"pl", 5, L"P1A05 [Other] Pierwszy tekst producenta"},
        {"pl", 6, L"P1A05 [Other] Drugi tekst producenta"},
        {"pl", 4, L"P0420 Catalyst System Efficiency Low - Bank 1"},
        {"pt", 4, L"P0420 Catalyst System Efficiency Low - Bank 1"},
        {"ru", 10,
         L"U0101 \u041f\u043e\u0442\u0435\u0440\u044f\u043d\u0430 \u0441\u0432\u044f"
         L"\u0437\u044c \u0441 \u043c\u043e\u0434\u0443\u043b\u0435\u043c \u043a"
         L"\u043e\u0440\u043e\u0431\u043a\u0438 \u043f\u0435\u0440\u0435\u0434\u0430"
         L"\u0447"},
        {"ru", 4, L"P0420 Catalyst System Efficiency Low \u2014 Bank 1"},
        {"hu", 7, L"C0010 Bal els\u00f6 be\u00f6ml\u00f6szelep"},
        {"nl", 9, L"B0001 Driver Airbag Stage 1 Control"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " row " + std::to_string(c.row));
        const std::vector<std::string> lines = CrLfLines(List(c.language));
        ASSERT_LT(c.row, lines.size());
        // Each list is widened with its own language's code page, so a list written in the wrong
        // code page shows up as a text mismatch.
        const int codePage = FindLanguageByCode(c.language)->nCodePage;
        EXPECT_EQ(codepage_platform::Widen(lines[c.row], codePage), c.line);
    }
}

TEST_F(DtcListGenerator, ReportsCoverageAndUnmatchedTranslations) {
    const GeneratorRun run = Generate(kFixtures / "reference.tsv", kFixtures / "translations");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* coverage :
         {"en_OBDII.txt: 11/11 rows translated", "fr_OBDII.txt: 3/11 rows translated",
          "de_OBDII.txt: 6/11 rows translated", "pl_OBDII.txt: 3/11 rows translated",
          "ru_OBDII.txt: 1/11 rows translated", "it_OBDII.txt: 0/11 rows translated"})
        EXPECT_NE(run.out.find(coverage), std::string::npos) << coverage << "\n" << run.out;
    EXPECT_NE(run.err.find("fr.tsv:5: no reference row"), std::string::npos) << run.err;
}

TEST_F(DtcListGenerator, FaultyTranslationFailsNamingFileAndLine) {
    struct Case {
        const char* folder;
        const char* message;
    };
    // Each faulty folder must exit with 1, name the file and line, and leave no list behind, not
    // even the English one.
    const Case cases[] = {
        {"translations-bad-codepage", "hu.tsv:3: character U+0151 is not in code page 1252"},
        {"translations-bad-fields", "es.tsv:2: expected 3 tab-separated fields"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const GeneratorRun run = Generate(kFixtures / "reference.tsv", kFixtures / c.folder);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(Lists() / "en_OBDII.txt"));
    }
}

// The shipped lists, built from the full reference table and our translations,
// read back by the program's own loader.
TEST_F(DtcListGenerator, ShippedListsLoadWithTheSameCodesAndGenericMeanings) {
    // This run uses the full reference table from the source tree and the project's own
    // translation folder.
    const fs::path reference = fs::path(OVALO_SOURCE_DIR) / "data/dtc-reference/dtc.tsv";
    const GeneratorRun run = Generate(reference, fs::path(OVALO_SOURCE_DIR) / "data/dtc");
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::set<std::wstring> genericCodes;
    size_t referenceRows = 0;
    std::ifstream table(reference);
    std::string line;
    // The first getline skips the header line; each later line counts as one reference row.
    std::getline(table, line);
    for (; std::getline(table, line); ++referenceRows) {
        const size_t tab = line.find('\t');
        // Codes of rows whose second tab-separated field is empty are collected into genericCodes.
        if (line[tab + 1] == '\t')
            genericCodes.emplace(line.begin(), line.begin() + tab);
    }

    CDtcDatabase english;
    // The English load fixes the expected row count and code order for every language.
    LoadDtcFile((Lists() / "en_OBDII.txt").string(), 0, english, nullptr);
    ASSERT_EQ(english.m_nDtcCount, static_cast<int>(referenceRows));
    for (const LanguageInfo& language : AllLanguages()) {
        SCOPED_TRACE(language.pszCode);
        CDtcDatabase database;
        // Each list must load as Sound in its own code page, hold exactly the English codes in the
        // same order, and find every one of them.
        EXPECT_EQ(LoadDtcFile((Lists() / (std::string(language.pszCode) + "_OBDII.txt")).string(),
                              language.nCodePage, database, nullptr),
                  DtcListHealth::Sound);
        EXPECT_EQ(database.m_aDtcCode, english.m_aDtcCode);
        for (const std::wstring& code : english.m_aDtcCode)
            ASSERT_GE(database.FindDtcRow(code), 0);
        // A search lands on a code's last line, which is its generic one.
        for (const std::wstring& code : genericCodes)
            EXPECT_FALSE(database.m_mapDesc.at(code).starts_with(L"["));
    }
}

} // namespace
