/*
 * Tests for the text lookup functions. adsGetStdText and its wide form read the library of the
 * language in g_nTextLanguage under "language" in the program folder. adsGetTextFromTextLib and
 * its Ex form read a library directly in the program folder. Each test builds libraries with
 * BuildSheet in a temporary program folder. A replaced read-file opener counts the successful
 * opens, which shows when a lookup was served from cache. SetUp and TearDown reset the lookup
 * state, the language, the code page and the opener, so no test sees another's cache.
 */
#include "textlib/textlookup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "base/programfolder.h"
#include "base/readfile.h"
#include "textlib/codepage.h"
#include "textlib/sheetwriter.h"

namespace {

// Atomic because the concurrent test opens files from four threads.
std::atomic<int> g_nOpens{0};

// Counts only opens that returned a file, so lookups against a missing library add nothing.
std::unique_ptr<CReadFile> OpenCounted(const std::wstring& path) {
    std::unique_ptr<CReadFile> file = OpenPlatformReadFile(path);
    g_nOpens += file ? 1 : 0;
    return file;
}

// Six-byte identifier FF 00 00 00 00 n, the form the libraries are built with.
CBinary Id(unsigned char nNumber) {
    const unsigned char bytes[] = {0xFF, 0, 0, 0, 0, nNumber};
    return CBinary(bytes, sizeof bytes);
}

std::string NumberedText(int nNumber) {
    return "text " + std::to_string(nNumber);
}

class TextLookupTest : public testing::Test {
  protected:
    void SetUp() override {
        m_folder = std::filesystem::path(testing::TempDir()) /
                   ("textlookup_" + std::to_string(getpid()) + "_" +
                    testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder / "language");
        SetProgramFolderOverride(m_folder.wstring());
        // The previous opener is kept so TearDown can put it back.
        m_previousOpener = SetReadFileOpener(&OpenCounted);
        g_nTextLanguage = 0;
        g_nOpens = 0;
        ResetTextLookup();
    }
    void TearDown() override {
        ResetTextLookup();
        SetReadFileOpener(m_previousOpener);
        SetProgramFolderOverride(L"");
        std::filesystem::remove_all(m_folder);
        // One test sets code page 1251, so it is put back to 28591 here.
        g_nCodePage = 28591;
    }

    // Texts for identifiers 0 to 39 unless given.
    void WriteLibrary(const std::filesystem::path& name,
                      std::vector<std::pair<unsigned char, std::string>> texts = {}) {
        // Without explicit texts the library holds identifiers 0 to 39, each with "text " and its
        // number.
        if (texts.empty()) {
            for (int i = 0; i < 40; ++i) {
                texts.emplace_back(static_cast<unsigned char>(i), NumberedText(i));
            }
        }
        std::vector<SheetRecord> records;
        for (const auto& [nId, text] : texts) {
            records.push_back({Id(nId), {text}});
        }
        SheetOptions options;
        // A 300-byte key; BuildSheet reports any problem through image.error instead of throwing.
        options.key.assign(300, 0x5A);
        const SheetImage image = BuildSheet(std::move(records), options);
        ASSERT_EQ(image.error, "");
        std::ofstream(m_folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.bytes.data()), image.bytes.size());
    }

    std::filesystem::path m_folder;
    ReadFileOpener m_previousOpener = nullptr;
};

// The second lookup is served from cache, so the library is opened once.
TEST_F(TextLookupTest, RepeatedLookupOpensOnce) {
    WriteLibrary("language/en_TEXT.cbf");
    EXPECT_EQ(adsGetStdText(Id(7)), "text 7");
    EXPECT_EQ(adsGetStdText(Id(7)), "text 7");
    EXPECT_EQ(g_nOpens, 1);
}

// Each of 21 new identifiers costs one open, and 1 is cached again. Identifier 22 still drops 1,
// though 1 was just read, so the oldest stored entry goes: 2 stays cached, and 1 costs the 23rd
// open.
TEST_F(TextLookupTest, CacheKeepsTheLast21) {
    WriteLibrary("language/en_TEXT.cbf");
    for (int i = 1; i <= 21; ++i) {
        EXPECT_EQ(adsGetStdText(Id(i)), NumberedText(i));
    }
    EXPECT_EQ(adsGetStdText(Id(1)), "text 1");
    EXPECT_EQ(g_nOpens, 21);

    EXPECT_EQ(adsGetStdText(Id(22)), "text 22"); // drops the oldest, 1
    EXPECT_EQ(adsGetStdText(Id(2)), "text 2");
    EXPECT_EQ(g_nOpens, 22);
    EXPECT_EQ(adsGetStdText(Id(1)), "text 1");
    EXPECT_EQ(g_nOpens, 23);
}

// An identifier the library lacks gives "", and that empty result is cached too.
TEST_F(TextLookupTest, UnknownIdentifierIsCached) {
    WriteLibrary("language/en_TEXT.cbf");
    EXPECT_EQ(adsGetStdText(Id(200)), "");
    EXPECT_EQ(adsGetStdText(Id(200)), "");
    EXPECT_EQ(g_nOpens, 1);
}

// With no library both forms give empty text without caching it, so the library written afterwards
// is found.
TEST_F(TextLookupTest, MissingFileIsNotCached) {
    EXPECT_EQ(adsGetStdText(Id(3)), "");
    EXPECT_EQ(adsGetStdText_CString(Id(3)), L"");
    WriteLibrary("language/en_TEXT.cbf");
    EXPECT_EQ(adsGetStdText(Id(3)), "text 3");
}

// Language 4 selects ru_TEXT.cbf, and the stored bytes are widened with g_nCodePage.
TEST_F(TextLookupTest, WideTextUsesTheLanguageCodePage) {
    g_nTextLanguage = 4;
    g_nCodePage = 1251;
    WriteLibrary("language/ru_TEXT.cbf", {{1, "\xCF\xF0\xE8\xE2\xE5\xF2"}});
    EXPECT_EQ(adsGetStdText_CString(Id(1)), L"\u041F\u0440\u0438\u0432\u0435\u0442");
}

// The library under "language" does not serve this function; its failed open is retried later.
// Once the program-folder library opens, it stays open for further identifiers.
TEST_F(TextLookupTest, SharedSheetReadsTheProgramFolder) {
    WriteLibrary("language/en_TEXT.cbf");
    EXPECT_EQ(adsGetTextFromTextLib(Id(5)), "");
    WriteLibrary("en_TEXT.cbf");
    EXPECT_EQ(adsGetTextFromTextLib(Id(5)), "text 5"); // the failed open is retried
    EXPECT_EQ(adsGetTextFromTextLib(Id(6)), "text 6");
    EXPECT_EQ(g_nOpens, 1);
}

// Each stored text is read with a separator, and identifiers between separators, hex in either
// case, are replaced by their texts. Cases show what happens with a missing separator, bad digits,
// an unknown identifier and text after the last separator.
TEST_F(TextLookupTest, ReferencesAreReplacedByTheirTexts) {
    WriteLibrary("en_TEXT.cbf", {
                                    {0x12, "TWELVE"},
                                    {0x0F, "FIFTEEN"},
                                    {1, "first|FF0000000012|second|"},
                                    {2, "first|FF0000000012|second"},
                                    {3, "no separator"},
                                    {4, "one|bar"},
                                    {5, "a|FF00000000G2|b|"},
                                    {6, "a|ff0000000012|b|"},
                                    {7, "a|FF00000000F|b|"},
                                    {8, "a##FF0000000012##b##"},
                                    {9, "a|FF0000000099|b|"},
                                    {10, "|FF000000000f||x|"},
                                });
    struct Case {
        unsigned char nId;
        std::string separator;
        std::string expected;
    } cases[] = {
        {1, "|", "firstTWELVEsecond"},
        {2, "|", "firstTWELVE"}, // text after the last separator is lost
        {3, "|", "no separator"},
        {4, "|", "one|bar"},
        {5, "|", "ab"}, // not hexadecimal
        {6, "|", "aTWELVEb"},
        {7, "|", "aFIFTEENb"}, // a final single digit is one byte
        {8, "##", "aTWELVEb"},
        {8, "|", "a##FF0000000012##b##"},
        {8, "", "a##FF0000000012##b##"},
        {9, "|", "ab"}, // unknown identifier
        {10, "|", "FIFTEEN"},
        {11, "|", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(adsGetTextFromTextLibEx(Id(c.nId), c.separator), c.expected)
            << int(c.nId) << " " << c.separator;
    }
}

// Four threads each do 200 lookups of both kinds, spread over all 40 identifiers, so cache fills
// and drops overlap between threads.
TEST_F(TextLookupTest, ConcurrentLookupsAgree) {
    WriteLibrary("language/en_TEXT.cbf");
    WriteLibrary("en_TEXT.cbf");
    std::vector<std::thread> threads;
    std::atomic<int> nWrong{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &nWrong] {
            for (int i = 0; i < 200; ++i) {
                // For t = 1 and i = 6 this gives 43 % 40 = 3.
                const int nId = (i * 7 + t) % 40;
                nWrong += adsGetStdText(Id(nId)) != NumberedText(nId);
                nWrong += adsGetTextFromTextLib(Id(nId)) != NumberedText(nId);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(nWrong, 0);
}

// The program starts only with a library that reads; a damaged one counts as
// missing instead of starting with every text blank.
TEST_F(TextLookupTest, OnlyALibraryThatReadsAtBothEndsIsUsable) {
    const std::filesystem::path file = m_folder / "language/en_TEXT.cbf";
    EXPECT_FALSE(TextLibraryUsable()) << "missing";

    // The later write that keeps only 0x00 drops the text at 0x56, which turns the verdict to
    // unusable.
    WriteLibrary("language/en_TEXT.cbf", {{0x00, "title"}, {0x30, "middle"}, {0x56, "last"}});
    EXPECT_TRUE(TextLibraryUsable());
    const std::uintmax_t size = std::filesystem::file_size(file);

    std::filesystem::resize_file(file, size / 2);
    EXPECT_FALSE(TextLibraryUsable()) << "cut in half";
    std::filesystem::resize_file(file, size - 4);
    EXPECT_FALSE(TextLibraryUsable()) << "end cut off";
    std::filesystem::resize_file(file, 0);
    EXPECT_FALSE(TextLibraryUsable()) << "empty";

    std::ofstream noise(file, std::ios::binary);
    // Fills the file with the same number of deterministic bytes, so only the content, not the
    // size, makes the library unusable.
    for (unsigned i = 0; i < size; ++i)
        noise.put(static_cast<char>(i * 97 + 13));
    noise.close();
    EXPECT_FALSE(TextLibraryUsable()) << "random bytes";

    WriteLibrary("language/en_TEXT.cbf", {{0x00, "title"}});
    EXPECT_FALSE(TextLibraryUsable()) << "the program's later texts are missing";
}

} // namespace
