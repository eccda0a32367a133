// The update page's package list: a report list view whose column 4 shows a
// progress bar per row with the row's status text behind it. The update
// worker drives it with the UM_LIST_* messages (controls/prolist_messages.h).
#pragma once

#include "controls/prolist_state.h"
#include "winui/listctrl.h"

class CProListCtrl : public CListCtrl, private IProListView {
  public:
    CProListCtrl() = default;
    ~CProListCtrl() override = default;

    // The page told when a transfer has ended.
    void SetOwner(IProListOwner* owner) { m_pOwner = owner; }

    using CListCtrl::InsertItem;
    // Appends or inserts a row whose bar has the colours of style 0 or 1.
    int InsertItem(int row, const std::wstring& text, int style);
    // Deletes every row with its bar.
    virtual bool ClearAllItems();

    bool OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;

  protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    LRESULT OnCustomDraw(const NMLVCUSTOMDRAW& draw);
    void DrawBar(HDC dc, int row);

    int BlankWidth() override;
    void SetStatusCell(int row, const std::wstring& text) override;
    void Uncheck(int row) override;

    CProListState m_state;
    IProListOwner* m_pOwner = nullptr;
};
