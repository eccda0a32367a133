// The trouble-code search page: a code box whose list is the search history,
// and the list of every code of the interface language with its description.
#pragma once

#include "dtc/dtc_database.h"
#include "dtc/dtc_history.h"
#include "dtc/dtc_list_loader.h"
#include "dtc/searchdtcpage_ids.h"
#include "pagehost/hosted_page_win.h"
#include "winui/combobox.h"
#include "winui/listctrl.h"

#include <string>
#include <vector>

class CSearchDtcPage : public CHostedPage {
  public:
    enum { IDD = IDD_SEARCH_DTC_PAGE };
    explicit CSearchDtcPage(IPageHost& host);

    // Fills the tables and the list with the list file of a Language number,
    // replacing what an earlier call loaded; returns 1.
    int LoadDtcDatabase(int nLanguage);
    // The list follows the language chosen on the settings page.
    void OnLanguageChanged(int language) override { LoadDtcDatabase(language); }

  protected:
    void DoDataExchange() override;
    BOOL OnInitDialog() override;
    bool OnCommand(WORD id, WORD code, HWND control) override;
    std::optional<LRESULT> OnNotify(NMHDR* header) override;
    void OnSize(UINT type, int cx, int cy) override;
    // Says so in the status line when the loaded list is damaged or empty.
    void OnShown(bool shown) override;

  private:
    void LoadHistory();
    void InsertColumns();
    void OnClickDtcList(const NMITEMACTIVATE& click);
    void OnSelChangeDtc();
    void OnEditChangeDtc();
    void SelectRow(int nRow);
    // The list holds no rows of its own: it asks for the text it shows.
    void OnGetDispInfo(NMLVDISPINFOW& info) const;

    CDtcDatabase m_dtcDatabase;
    struct CDtcRow {
        std::wstring code;
        std::wstring description;
    };
    std::vector<CDtcRow> m_aRows;
    DtcListHealth m_listHealth = DtcListHealth::Sound;
    CDtcHistory m_history;
    CListCtrl m_listDtc;
    CComboBox m_comboDtc;
    int m_nLastSel = -1;
    // Set while the page rewrites the box's text, whose change notice is not the user's.
    bool m_bSettingText = false;
};
