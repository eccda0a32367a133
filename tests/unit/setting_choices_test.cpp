/*
 * Tests for how the settings page plans an apply and which texts its lists show. A table runs
 * PlanSettingApply over chosen and starting values for language and skin, with a busy flag, and
 * checks what it plans to write and what comes next: nothing, a restart or a busy notice. A second
 * test selects the installed Silver skin at kAttachedSkinIndex. A third checks the language list
 * and the exact-name lookup of skin texts.
 */
#include "pages/setting_choices.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingApply, DecidesWhatToWriteAndWhetherToRestart) {
    struct Case {
        const char* name;
        SettingSelection selection;
        std::optional<int> language;
        std::optional<int> skin;
        SettingApplyPlan::Next next;
    };
    // A changed language is planned for writing and leads to a restart, or to a busy notice when
    // the last field is true. A changed skin is planned for writing with nothing after it, even -1
    // when no skin is selected.
    const Case cases[] = {
        {"same language", {7, 5, 7, 5, false}, {}, {}, SettingApplyPlan::Nothing},
        {"another language", {3, 5, 0, 5, false}, 3, {}, SettingApplyPlan::Restart},
        {"another language while busy", {3, 5, 0, 5, true}, 3, {}, SettingApplyPlan::BusyNotice},
        {"same language while busy", {0, 5, 0, 5, true}, {}, {}, SettingApplyPlan::Nothing},
        // Fewer than six skins: the skin list has no selection.
        {"no skin selected", {0, -1, 0, 5, false}, {}, -1, SettingApplyPlan::Nothing},
        {"another skin alone", {0, 2, 0, 5, false}, {}, 2, SettingApplyPlan::Nothing},
    };
    for (const Case& test : cases) {
        const SettingApplyPlan plan = PlanSettingApply(test.selection);
        // An empty optional means the plan writes nothing for that setting.
        EXPECT_EQ(plan.writeLanguage, test.language) << test.name;
        EXPECT_EQ(plan.writeSkin, test.skin) << test.name;
        EXPECT_EQ(plan.next, test.next) << test.name;
    }
}

// The installation's seven skins, in a file system's order: Silver is item 5,
// the skin selected at start, so apply never writes "Skin".
TEST(SettingApply, InstalledSkinsNeverWriteTheSkin) {
    const std::wstring installed[] = {L"Black.she", L"Blue.she",   L"iTune.she", L"Msn.she",
                                      L"Pink.she",  L"Silver.she", L"Wood.she"};
    // Pins Silver to kAttachedSkinIndex, so the loop below chooses the same skin it starts with.
    EXPECT_EQ(installed[kAttachedSkinIndex], L"Silver.she");
    // Language 0 equals the starting language and 3 differs, so the skin stays unwritten whether
    // or not a restart is planned.
    for (int language : {0, 3})
        EXPECT_FALSE(PlanSettingApply({language, kAttachedSkinIndex, 0, kAttachedSkinIndex, false})
                         .writeSkin);
}

TEST(SettingItems, LanguagesInLanguageOrderAndSkinTextsByExactName) {
    const auto languages = SettingLanguageItems();
    ASSERT_EQ(languages.size(), 11u);
    EXPECT_EQ(std::wstring(languages[3].text), L"Deutsch");
    EXPECT_EQ(std::wstring(languages[4].textFile), L"pl_TEXT.cbf");
    EXPECT_EQ(std::wstring(languages[7].text), L"Italiano");
    EXPECT_EQ(std::wstring(languages[10].text), L"\u0440\u0443\u0441\u0441\u043a\u0438\u0439");

    EXPECT_EQ(SkinItemText(L"Silver.she"), 0x23);
    EXPECT_EQ(SkinItemText(L"iTune.she"), 0x1F);
    // The lookup matches the exact name: a different letter case or an unlisted skin gets no text.
    EXPECT_EQ(SkinItemText(L"silver.she"), std::nullopt);
    EXPECT_EQ(SkinItemText(L"Green.she"), std::nullopt);
}

} // namespace
