/*
 * Holds the fixed tables of the settings page and the decision its apply button takes. The
 * language table's order is the Language value written to the configuration. The skin table maps
 * known skin file names to text numbers.
 */
#include "pages/setting_choices.h"

#include <array>
#include <string_view>

namespace {

constexpr std::array<SettingLanguageItem, 11> kLanguages = {{
    {L"English", L"en_TEXT.cbf"},
    {L"Fran\u00e7ais", L"fr_TEXT.cbf"},
    {L"Espa\u00f1ol", L"es_TEXT.cbf"},
    {L"Deutsch", L"de_TEXT.cbf"},
    {L"Polski", L"pl_TEXT.cbf"},
    {L"Portugu\u00eas", L"pt_TEXT.cbf"},
    {L"Svenska", L"se_TEXT.cbf"},
    {L"Italiano", L"it_TEXT.cbf"},
    {L"Nederlands", L"nl_TEXT.cbf"},
    {L"Magyar", L"hu_TEXT.cbf"},
    {L"\u0440\u0443\u0441\u0441\u043a\u0438\u0439", L"ru_TEXT.cbf"},
}};

struct SkinText {
    std::wstring_view file;
    unsigned char text;
};

constexpr std::array<SkinText, 9> kSkinTexts = {{
    {L"Asus.she", 0x1D},
    {L"Black.she", 0x1B},
    {L"Blue.she", 0x1E},
    {L"iTune.she", 0x1F},
    {L"Msn.she", 0x21},
    {L"Pink.she", 0x1C},
    {L"Silver.she", 0x23},
    {L"Wood.she", 0x20},
    {L"Yellow.she", 0x22},
}};

} // namespace

std::span<const SettingLanguageItem> SettingLanguageItems() {
    return kLanguages;
}

// Linear search with exact comparison, so a name in other letter case gets no text.
std::optional<unsigned char> SkinItemText(const std::wstring& fileName) {
    for (const SkinText& skin : kSkinTexts)
        if (skin.file == fileName)
            return skin.text;
    return std::nullopt;
}

// Only values that differ from the configured ones are written. Example: language 3 against 0 with
// no transfer running gives writeLanguage 3 and next Restart. A changed skin alone is written, and
// next stays Nothing.
SettingApplyPlan PlanSettingApply(const SettingSelection& selection) {
    SettingApplyPlan plan;
    if (selection.language != selection.configuredLanguage)
        plan.writeLanguage = selection.language;
    if (selection.skin != selection.configuredSkin)
        plan.writeSkin = selection.skin;
    if (plan.writeLanguage)
        plan.next = selection.busy ? SettingApplyPlan::BusyNotice : SettingApplyPlan::Restart;
    return plan;
}
