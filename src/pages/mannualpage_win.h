// The manual page: the documents of the manual folder as large icons; a
// double click opens one with the system's program for its type, or with the
// viewer of the folder when the system has none.
#pragma once

#include "pagehost/hosted_page_win.h"
#include "winui/listctrl.h"

#include <string>

class CMannualPage : public CHostedPage {
  public:
    enum { IDD = 131 };
    explicit CMannualPage(IPageHost& host) : CHostedPage(IDD, host) {}

  protected:
    void DoDataExchange() override;
    BOOL OnInitDialog() override;
    void OnSize(UINT type, int cx, int cy) override;
    std::optional<LRESULT> OnNotify(NMHDR* header) override;
    void OnShown(bool shown) override;

  private:
    void UseSystemImageLists() const;
    void ListDocuments();
    void OnClick(int item);
    void OpenDocument(int item, int subItem);

    // File name of the viewer program of the manual folder; empty when none.
    std::wstring m_strViewer;
    bool m_bListed = false;
    CListCtrl m_listDocuments;
};
