/*
 * Tests the choice that CCodePage's constructor makes from the Language value in the program
 * folder's configuration file. Also tests the language table and its lookups, and conversions
 * between byte and wide strings. CCodePage and ToWideByLanguage work through the globals
 * g_nCodePage and g_nTextLanguage. The fixture therefore restores those globals and points the
 * program folder at a temporary folder of its own.
 */
#include "textlib/codepage.h"

#include "app/codepage_instance.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "base/programfolder.h"
#include "textlib/languageinfo.h"

namespace {

class CodePageChoiceTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder.
        m_folder =
            std::filesystem::path(testing::TempDir()) / ("codepage_" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
        SetProgramFolderOverride(m_folder.wstring());
    }
    void TearDown() override {
        SetProgramFolderOverride(L"");
        std::filesystem::remove_all(m_folder);
        g_nCodePage = 28591;
        g_nTextLanguage = 0;
    }

    // Builds CCodePage over a configuration holding this Language value (none
    // at all when empty) and starting from the initial global values.
    void Choose(const std::string& language) {
        // Removing the previous case's file lets an empty value test a missing configuration.
        std::filesystem::remove(m_folder / "ovalo.cfg");
        if (!language.empty()) {
            std::ofstream(m_folder / "ovalo.cfg", std::ios::binary)
                << "[Update]\r\nzp75 = V3.08\r\n[Setting]\r\nLanguage = " << language
                << "\r\nSkin = 2\r\n";
        }
        g_nCodePage = 28591;
        g_nTextLanguage = 0;
        // Only the constructor's side effects on the globals are checked.
        CCodePage choice;
    }

    std::filesystem::path m_folder;
};

TEST_F(CodePageChoiceTest, EachLanguageValue) {
    struct Case {
        std::string language;
        int nCodePage;
        int nTextLanguage;
    } cases[] = {
        {"0", 0, 0},     {"1", 1252, 12},  {"2", 1252, 10},  {"3", 1252, 11}, {"4", 28592, 6},
        {"5", 28591, 1}, {"6", 1252, 15},  {"7", 1252, 7},   {"8", 1252, 13}, {"9", 1252, 2},
        {"10", 1251, 4}, {"11", 28591, 0}, {"-1", 28591, 0}, {"abc", 0, 0},   {"", 0, 0},
    };
    // Out-of-range values such as 11 and -1 keep the starting globals. A non-number or a missing
    // file gives 0 and 0.
    for (const Case& c : cases) {
        Choose(c.language);
        EXPECT_EQ(g_nCodePage, c.nCodePage) << "Language = " << c.language;
        EXPECT_EQ(g_nTextLanguage, c.nTextLanguage) << "Language = " << c.language;
    }
}

TEST(LanguageInfoTest, TableAgreesWithItsLookups) {
    ASSERT_EQ(AllLanguages().size(), 11u);
    for (const LanguageInfo& info : AllLanguages()) {
        EXPECT_EQ(FindLanguage(info.nLanguage), &info);
        EXPECT_EQ(FindLanguageByCode(info.pszCode), &info);
        // Each text file name is the code's first two characters followed by "_TEXT.cbf".
        EXPECT_EQ(std::wstring(info.pszTextFile),
                  std::wstring(info.pszCode, info.pszCode + 2) + L"_TEXT.cbf");
    }
    EXPECT_EQ(FindLanguage(11), nullptr);
    EXPECT_STREQ(LanguageOrEnglish(-1).pszTextFile, L"en_TEXT.cbf");
    EXPECT_STREQ(LanguageOrEnglish(10).pszUpperCode, "RU");
    // Code lookup does not find the upper-case form.
    EXPECT_EQ(FindLanguageByCode("EN"), nullptr);
}

TEST(CodePageConversionTest, WideningByCodePage) {
    // The native build stands CP1252 in for the system ANSI code page.
    const std::string text = "A\x80\xE9\xB3";
    EXPECT_EQ(ToWideAnsi(text), L"A\u20AC\u00E9\u00B3");
    // Code page 28591 widens exactly as the ANSI code page does.
    EXPECT_EQ(ToWideByCodePage(text, 28591), ToWideAnsi(text));
    EXPECT_EQ(ToWideByCodePage(text, 28592), L"A\u0080\u00E9\u0142");
    EXPECT_EQ(ToWideByCodePage("\xCF\xF3\xF1\xEA", 1251), L"\u041F\u0443\u0441\u043A");
    EXPECT_EQ(ToWideByCodePage("", 1251), L"");
    // A byte that the code page leaves undefined keeps its number.
    EXPECT_EQ(ToWideAnsi("\x81"), L"\u0081");
}

TEST(CodePageConversionTest, WideningByLanguageFollowsTheChosenCodePage) {
    g_nCodePage = 1251;
    // g_nCodePage is read at each call, so the same bytes widen differently as it changes. The
    // last line restores the fixture value.
    EXPECT_EQ(ToWideByLanguage("\xC4\xE0"), L"\u0414\u0430");
    g_nCodePage = 0;
    EXPECT_EQ(ToWideByLanguage("\xC4\xE0"), L"\u00C4\u00E0");
    g_nCodePage = 28591;
}

TEST(CodePageConversionTest, NarrowingUsesTheDefaultCharacterForMissingOnes) {
    // Characters with no OEM byte become '?'.
    EXPECT_EQ(ToNarrowOem(L"A\u00E9\u20AC\u0416B"), "A\x82??B");
    EXPECT_EQ(ToNarrowOem(L""), "");
    EXPECT_EQ(ToNarrowAnsi(L"\u20AC\u0416"), "\x80?");
}

TEST(CodePageConversionTest, SharedBuffersHold4095Units) {
    const std::string fits(4095, 'a');
    EXPECT_EQ(std::wstring(ToWideAnsiShared(fits.c_str())), std::wstring(4095, L'a'));
    // One unit over 4095 gives an empty string rather than cut text. Null input also gives an
    // empty string.
    EXPECT_STREQ(ToWideAnsiShared((fits + "a").c_str()), L"");
    EXPECT_STREQ(ToWideAnsiShared(nullptr), L"");
    EXPECT_STREQ(ToWideAnsiShared("\xE9t\xE9"), L"\u00E9t\u00E9");

    const std::wstring wideFits(4095, L'b');
    EXPECT_EQ(std::string(ToNarrowAnsiShared(wideFits.c_str())), std::string(4095, 'b'));
    EXPECT_STREQ(ToNarrowAnsiShared((wideFits + L"b").c_str()), "");
    EXPECT_STREQ(ToNarrowAnsiShared(L"\u00E9"), "\xE9");
}

} // namespace
