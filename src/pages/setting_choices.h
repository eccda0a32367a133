// What the settings page lists and what its apply button decides, apart from
// the windows that show it.
#pragma once

#include <optional>
#include <span>
#include <string>

struct SettingLanguageItem {
    const wchar_t* text;     // shown as it stands, never translated
    const wchar_t* textFile; // looked for in the language folder
};

// The eleven interface languages; the item index is the Language value.
std::span<const SettingLanguageItem> SettingLanguageItems();

// Text numbers NN of the page's texts, identifiers FF 00 00 00 00 NN.
constexpr unsigned char kTextLanguageChanged = 0x39; // status line after another choice
constexpr unsigned char kTextApply = 0x3B;
constexpr unsigned char kTextRestartAfterTransfer = 0x52;

// Text number of a skin file's list text; none for a name the page does not
// know (it then shows the file name). Names are matched exactly.
std::optional<unsigned char> SkinItemText(const std::wstring& fileName);

// The skin put in force at start, and its index in the skin list.
inline constexpr wchar_t kAttachedSkinFile[] = L"skin\\Silver.she";
constexpr int kAttachedSkinIndex = 5;

struct SettingSelection {
    int language = -1; // selected item of the language list, -1 for none
    int skin = -1;     // selected item of the skin list, -1 for none
    int configuredLanguage = 0;
    int configuredSkin = kAttachedSkinIndex;
    bool busy = false; // a package transfer runs
};

struct SettingApplyPlan {
    std::optional<int> writeLanguage;
    std::optional<int> writeSkin;
    enum Next {
        Nothing,
        BusyNotice, // the new language takes effect at the next start
        Restart,
    } next = Nothing;
};

SettingApplyPlan PlanSettingApply(const SettingSelection& selection);
