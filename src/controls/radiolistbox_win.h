// A list box that shows each item as a radio button and its text on rows of
// alternating colours. Disabled items are drawn grey and can be selected
// neither with the mouse nor with the keys.
#pragma once

#include "controls/radiolist_state.h"
#include "winui/listbox.h"

#include <string>

class CRadioListBox : public CListBox {
  public:
    // The radio indent becomes the control's when it is not 0. Returns the
    // new item's index.
    int AddItem(const std::wstring& text, LPARAM data, int radioIndent);
    void DisableItem(int item) { m_state.DisableItem(item); }
    bool IsItemEnabled(int item) const { return m_state.IsEnabled(item); }
    void SetColumnWidth(int width);
    // The font of the item texts; the list's own font when none is given.
    void SetItemFont(HFONT font) { m_hItemFont = font; }

    bool OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;

  protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    virtual void DrawItem(const DRAWITEMSTRUCT& draw);

  private:
    RadioListGeometry Geometry() const;
    LRESULT OnKeyDown(WPARAM key, LPARAM lp);
    // Lets the list box handle a message, then takes back a selection that
    // landed on a disabled item (dragging, typing the first letter).
    LRESULT KeepOffDisabled(UINT msg, WPARAM wp, LPARAM lp);
    void FillEmptyRows(HDC dc, const DRAWITEMSTRUCT& draw, int height) const;

    CRadioListState m_state;
    int m_nColumnWidth = 0;
    int m_nWidestTextEnd = 0;
    int m_nRadioIndent = 0;
    HFONT m_hItemFont = nullptr;
};
