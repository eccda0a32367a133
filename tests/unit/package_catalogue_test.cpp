/*
 * Checks how update package files become rows of the package list. MakeCatalogueRow splits a name
 * of the form model_version_languages_date.bin on underscores and keeps it only when the model
 * matches and the user's language is among its codes. The row shows the version, the codes joined
 * by |, the date with slashes and a size text. PackagePathOfRow turns a row back into its file
 * path, and ListPackageFiles with BuildCatalogue run on a real folder.
 */
#include "update/package_catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "update/package_folder.h"

// gtest uses this to print the four fields of a row when a comparison fails.
void PrintTo(const CatalogueRow& row, std::ostream* out) {
    *out << testing::PrintToString(row.version) << " " << testing::PrintToString(row.languages)
         << " " << testing::PrintToString(row.date) << " " << testing::PrintToString(row.size);
}

namespace {

// One name case: the size in bytes, the index handed to PackageLanguageCode, and the expected row,
// or nullopt when the file is not listed.
struct RowCase {
    const wchar_t* fileName;
    std::uint64_t size;
    int languageIndex;
    std::optional<CatalogueRow> row;
};

class CatalogueRows : public testing::TestWithParam<RowCase> {};

TEST_P(CatalogueRows, ListsOnlyPackagesForTheModelAndLanguage) {
    const RowCase& c = GetParam();
    EXPECT_EQ(MakeCatalogueRow(c.fileName, c.size, L"zp75", PackageLanguageCode(c.languageIndex)),
              c.row);
}

// The same package is listed for index 0 and index 10 but not for index 4, whose code is not among
// its five. An extra field, a missing or empty language field, a three-letter code or another
// model leaves the file out. Model and version are matched in any case, and the version is shown
// with a capital V. The date is the eight characters before the last four, split 4/2/2, so
// "zp75_V_EN_.b" gives zp75, _V and _E.
INSTANTIATE_TEST_SUITE_P(
    FileNames, CatalogueRows,
    testing::Values(
        RowCase{L"zp75_V3.08_EN#FR#ES#DE#RU_20190414.bin", 6913568, 0,
                CatalogueRow{L"V3.08", L"EN|FR|ES|DE|RU", L"2019/04/14", L"6.6 MB"}},
        RowCase{L"zp75_V3.08_EN#FR#ES#DE#RU_20190414.bin", 6913568, 4, std::nullopt},
        RowCase{L"zp75_V3.08_EN#FR#ES#DE#RU_20190414.bin", 6913568, 10,
                CatalogueRow{L"V3.08", L"EN|FR|ES|DE|RU", L"2019/04/14", L"6.6 MB"}},
        RowCase{L"ZP75_v3.09_en_20200101.bin", 100, 0,
                CatalogueRow{L"V3.09", L"EN", L"2020/01/01", L"100.0 B"}},
        RowCase{L"zp75_V3.08_EN_beta_20190414.bin", 100, 0, std::nullopt},
        RowCase{L"zp75_V3.08_20190414.bin", 100, 0, std::nullopt},
        RowCase{L"zp76_V3.08_EN_20190414.bin", 100, 0, std::nullopt},
        RowCase{L"zp7_V3.08_EN_20190414.bin", 100, 0, std::nullopt},
        RowCase{L"zp75_V3.08__20190414.bin", 100, 0, std::nullopt},
        RowCase{L"zp75_V3.08_ENG#FR_20190414.bin", 100, 0, std::nullopt},
        RowCase{L"", 100, 0, std::nullopt},
        // Any index outside 0 to 10 means English.
        RowCase{L"zp75_V1_EN_20190414.bin", 100, 11,
                CatalogueRow{L"V1", L"EN", L"2019/04/14", L"100.0 B"}},
        RowCase{L"zp75_V1_EN_20190414.bin", 100, -1,
                CatalogueRow{L"V1", L"EN", L"2019/04/14", L"100.0 B"}},
        // A name too short for a date shows what is there.
        RowCase{L"zp75_V_EN_.bin", 0, 0, CatalogueRow{L"V", L"EN", L"75_V/_E/N_", L"0.0 B"}},
        RowCase{L"zp75_V_EN_.b", 0, 0, CatalogueRow{L"V", L"EN", L"zp75/_V/_E", L"0.0 B"}}));

TEST(Catalogue, NoModelKeyListsNothing) {
    EXPECT_EQ(MakeCatalogueRow(L"zp75_V3.08_EN_20190414.bin", 1, L"", L"EN"), std::nullopt);
}

// Below 1024 bytes the unit is B, below 1048576 it is KB, and MB above that, always with one
// decimal. 1048575 / 1024 = 1023.999 rounds to 1024.0 KB, and 6913568 / 1048576 = 6.59 shows as
// 6.6 MB. No larger unit is used.
TEST(Catalogue, SizeTexts) {
    const std::pair<std::uint64_t, const wchar_t*> cases[] = {{0, L"0.0 B"},
                                                              {1023, L"1023.0 B"},
                                                              {1024, L"1.0 KB"},
                                                              {1048575, L"1024.0 KB"},
                                                              {1048576, L"1.0 MB"},
                                                              {6913568, L"6.6 MB"},
                                                              {0x80000000ull, L"2048.0 MB"},
                                                              {0x100000400ull, L"4096.0 MB"}};
    for (const auto& [size, text] : cases)
        EXPECT_EQ(PackageSizeText(size), text) << size;
}

// An empty text or an empty separator gives no pieces. Otherwise every separator splits, so
// leading, doubled and trailing separators leave empty pieces.
TEST(Catalogue, SplitsAsTheNameFieldsNeed) {
    const std::tuple<const wchar_t*, const wchar_t*, std::vector<std::wstring>> cases[] = {
        {L"", L"_", {}},
        {L"a_b", L"", {}},
        {L"abc", L"_", {L"abc"}},
        {L"a_b_", L"_", {L"a", L"b", L""}},
        {L"_a__b", L"_", {L"", L"a", L"", L"b"}},
        {L"a##b", L"##", {L"a", L"b"}},
    };
    for (const auto& [text, separator, pieces] : cases)
        EXPECT_EQ(SplitText(text, separator), pieces) << testing::PrintToString(text);
}

// The inverse of a row: | turns back into #, the slashes are dropped from the date, and the name
// is placed under the update folder.
TEST(Catalogue, RowMapsBackToItsPackageFile) {
    EXPECT_EQ(PackagePathOfRow(L"zp75", L"V3.08", L"EN|FR|ES|DE|RU", L"2019/04/14"),
              L"update\\zp75_V3.08_EN#FR#ES#DE#RU_20190414.bin");
    EXPECT_EQ(PackagePathOfRow(L"zp75", L"V3.09", L"EN|FR", L"2020/01/01"),
              L"update\\zp75_V3.09_EN#FR_20200101.bin");
}

TEST(Catalogue, ListsBinFilesButNoFolders) {
    // The folder name carries the process id, so runs in parallel do not share it.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("package_catalogue_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "zp75_V9_EN_20200101.bin");
    std::ofstream(folder / "zp75_V1_EN_20200101.bin") << "12345";
    std::ofstream(folder / "ZP75_V2_EN_20200101.BIN") << "1";
    std::ofstream(folder / "zp75_V3_EN_20200101.txt") << "1";
    std::ofstream(folder / "zp75_V4_PL_20200101.bin") << "1";

    // A folder named like a package, a .txt file and a PL-only package are skipped. The upper-case
    // .BIN name is kept, and the sizes come from the file lengths, 5 and 1 bytes.
    std::vector<CatalogueRow> rows = BuildCatalogue(ListPackageFiles(folder), L"zp75", L"EN");
    // Removed before the checks, so a failing expectation does not leave the folder behind.
    std::filesystem::remove_all(folder);

    // Sorted by version because the folder listing order is not fixed.
    std::sort(rows.begin(), rows.end(),
              [](const CatalogueRow& a, const CatalogueRow& b) { return a.version < b.version; });
    EXPECT_EQ(rows, (std::vector<CatalogueRow>{{L"V1", L"EN", L"2020/01/01", L"5.0 B"},
                                               {L"V2", L"EN", L"2020/01/01", L"1.0 B"}}));
}

TEST(Catalogue, MissingFolderListsNothing) {
    // A missing folder yields an empty list rather than an error.
    EXPECT_TRUE(ListPackageFiles("no such folder").empty());
}

} // namespace
