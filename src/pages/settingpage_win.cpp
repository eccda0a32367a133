/*
 * Builds the language and skin radio lists from the language and skin folders. At start it loads
 * the configured language and attaches a fixed skin; on apply it writes changed choices to the
 * configuration file. OnInitDialog fills both lists before LoadSettings selects items in them.
 * PlanSettingApply decides what is written, and whether the page shows a notice or starts a helper
 * and closes the main window; a language change only shows after that restart.
 */
#include "pages/settingpage_win.h"

#include "config/config_names.h"
#include "config/profile.h"
#include "pages/setting_choices.h"
#include "pages/skin_engine.h"
#include "pages/skin_password.h"
#include "textlib/textlookup.h"
#include "winui/font.h"

#include <shellapi.h>

namespace {

const wchar_t kSkinKey[] = L"Skin";
const wchar_t kCaption[] = L"OvaloZP75";

constexpr int kIdSkinList = 1012;
constexpr int kIdLanguageList = 1021;
constexpr int kIdApply = 1031;

constexpr int kLanguageItemHeight = 60;
constexpr int kSkinItemHeight = 35;
constexpr int kRadioIndent = 20;

const wchar_t kRestartHelper[] = L"Dovuz_MORVEX.exe";
const wchar_t kRestartParameters[] = L"sjiiee7 ezphgr";

// True when anything matches the pattern, a folder included; it is given plain file names here.
bool FileExists(const std::wstring& pattern) {
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    ::FindClose(search);
    return true;
}

void MoveControl(const CWnd& control, int x, int y, int width, int height) {
    ::MoveWindow(control.m_hWnd, x, y, width, height, TRUE);
}

} // namespace

void CSettingPage::DoDataExchange() {
    // Subclassed rather than attached, so the radio list objects receive the controls' messages.
    m_listSkin.SubclassDlgItem(kIdSkinList, *this);
    m_listLanguage.SubclassDlgItem(kIdLanguageList, *this);
    m_buttonApply.Attach(GetDlgItem(kIdApply));
}

BOOL CSettingPage::OnInitDialog() {
    CHostedPage::OnInitDialog();
    DoDataExchange();
    FillLanguageList();
    FillSkinList();

    if (const HFONT font = SharedFontHandle(SharedFont::Bold20)) {
        for (const CWnd* control :
             {static_cast<const CWnd*>(&m_buttonApply), static_cast<const CWnd*>(&m_listLanguage),
              static_cast<const CWnd*>(&m_listSkin)})
            control->SetFont(font);
        m_listLanguage.SetItemFont(font);
        m_listSkin.SetItemFont(font);
    }
    // The skin list stays hidden; only its selection, set by LoadSettings, reaches OnApply.
    m_listSkin.ShowWindow(SW_HIDE);
    m_buttonApply.SetWindowText(StdText(kTextApply));
    // Runs last, because it selects items that the two Fill calls have added.
    LoadSettings();
    return TRUE;
}

void CSettingPage::FillLanguageList() {
    m_listLanguage.SetItemHeight(0, kLanguageItemHeight);
    for (const SettingLanguageItem& language : SettingLanguageItems()) {
        const int item = m_listLanguage.AddItem(language.text, 0, kRadioIndent);
        // A language whose text file is missing from the language folder stays listed but
        // disabled, so the item index still equals the Language value.
        if (!FileExists(std::wstring(L"language\\") + language.textFile))
            m_listLanguage.DisableItem(item);
    }
    m_listLanguage.SetCurSel(0);
    m_listLanguage.PostMessage(WM_VSCROLL, SB_TOP);
}

void CSettingPage::FillSkinList() {
    m_listSkin.SetItemHeight(0, kSkinItemHeight);
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW(L"skin\\*.she", &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        const std::wstring name = found.cFileName;
        // Known names show their text, others their file name; m_aSkinPaths grows with the list,
        // so an item index is also its path index.
        const auto text = SkinItemText(name);
        m_listSkin.AddItem(text ? StdText(*text) : name, 0, kRadioIndent);
        m_aSkinPaths.push_back(L"skin\\" + name);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

void CSettingPage::LoadSettings() {
    // The configured value becomes the selected item and is handed to every page through
    // LoadTroubleCodes.
    m_nLanguage = ReadLanguageSetting();
    m_listLanguage.SetCurSel(m_nLanguage);
    m_listLanguage.PostMessage(WM_VSCROLL, SB_TOP);
    // Items after index 4 are brought into view by scrolling to the bottom; otherwise the top
    // scroll just posted stands.
    if (m_nLanguage > 4)
        m_listLanguage.PostMessage(WM_VSCROLL, SB_BOTTOM);
    Host().LoadTroubleCodes(m_nLanguage);

    // The configured skin is taken to be the attached one, index 5, so OnApply writes a skin only
    // when another item is chosen.
    m_nConfiguredSkin = kAttachedSkinIndex;
    m_nAttachedSkin = kAttachedSkinIndex;
    SkinH_AttachEx(kAttachedSkinFile, kDefaultSkinPasswordWide);
    SkinH_SetAero(1);
    m_listSkin.SetCurSel(kAttachedSkinIndex);
    m_listSkin.PostMessage(WM_VSCROLL, SB_TOP);
    Host().SetLabelBackground();
}

void CSettingPage::OnSize(UINT, int cx, int cy) {
    // Skips sizes that arrive before DoDataExchange has attached the controls.
    if (!m_buttonApply.m_hWnd || !m_listSkin.m_hWnd)
        return;
    // Example with cx 600 and cy 400: the language list is 580 by 315 at the left with two columns
    // of 288. The skin list starts at x 300 with width 280, and the apply button is 160 by 45 at
    // 210, 335.
    MoveControl(m_listLanguage, 0, 0, cx - 20, cy - 85);
    m_listLanguage.SetColumnWidth((cx - 20) / 2 - 2);
    MoveControl(m_listSkin, (cx - 40) / 2 + 20, 0, (cx - 40) / 2, cy - 85);
    MoveControl(m_buttonApply, (cx - 180) / 2, cy - 65, 160, 45);
}

bool CSettingPage::OnCommand(WORD id, WORD code, HWND control) {
    if (id == kIdLanguageList && code == LBN_SELCHANGE) {
        // Only a status hint; nothing is written until the apply button is pressed.
        if (m_listLanguage.GetCurSel() != m_nLanguage)
            Host().SetStatusText(StdText(kTextLanguageChanged));
        return true;
    }
    if (id == kIdApply && code == BN_CLICKED) {
        OnApply();
        return true;
    }
    return CHostedPage::OnCommand(id, code, control);
}

void CSettingPage::OnApply() {
    // Selections, configured values and the host's busy flag go to PlanSettingApply in
    // SettingSelection's field order.
    const SettingApplyPlan plan =
        PlanSettingApply({m_listLanguage.GetCurSel(), m_listSkin.GetCurSel(), m_nLanguage,
                          m_nConfiguredSkin, Host().IsBusy()});
    if (plan.writeLanguage)
        CProfile::WriteInt(kConfigFile, kSettingSection, kLanguageKey, *plan.writeLanguage);
    if (plan.writeSkin)
        CProfile::WriteInt(kConfigFile, kSettingSection, kSkinKey, *plan.writeSkin);

    switch (plan.next) {
    case SettingApplyPlan::BusyNotice:
        ::MessageBoxW(m_hWnd, StdText(kTextRestartAfterTransfer).c_str(), kCaption,
                      MB_OK | MB_ICONINFORMATION);
        break;
    case SettingApplyPlan::Restart:
        // The helper waits until this process has gone; its result is not
        // looked at, and the window closes either way.
        ::ShellExecuteW(nullptr, L"open", kRestartHelper, kRestartParameters, nullptr, SW_SHOW);
        Host().CloseMainWindow();
        break;
    case SettingApplyPlan::Nothing:
        break;
    }
}
