// The settings page: the interface language (applied by a restart through
// Dovuz_MORVEX) and the window skin, attached once at start.
#pragma once

#include "controls/radiolistbox_win.h"
#include "pagehost/hosted_page_win.h"

#include <string>
#include <vector>

class CSettingPage : public CHostedPage {
  public:
    enum { IDD = 132 };
    explicit CSettingPage(IPageHost& host) : CHostedPage(IDD, host) {}

    // The configured interface language for the whole run (0 to 10).
    int LanguageIndex() const { return m_nLanguage; }

  protected:
    void DoDataExchange() override;
    BOOL OnInitDialog() override;
    bool OnCommand(WORD id, WORD code, HWND control) override;
    void OnSize(UINT type, int cx, int cy) override;

  private:
    void FillLanguageList();
    void FillSkinList();
    void LoadSettings();
    void OnApply();

    int m_nAttachedSkin = -1;
    std::vector<std::wstring> m_aSkinPaths;
    int m_nConfiguredSkin = 0;
    int m_nLanguage = 0;
    CRadioListBox m_listSkin;
    CRadioListBox m_listLanguage;
    CWnd m_buttonApply;
};
