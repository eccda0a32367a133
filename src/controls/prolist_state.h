// What the package list keeps per row (bar style and fill) and how it
// answers the update worker's messages (controls/prolist_messages.h). The window
// part supplies the list view and the owning page behind two interfaces.
#pragma once

#include <cstdint>
#include <map>
#include <string>

// The list view as the messages need it.
class IProListView {
  public:
    virtual ~IProListView() = default;
    // Width of one blank in the list's font, in pixels; 0 when unknown.
    virtual int BlankWidth() = 0;
    // Sets the text of column 4 of the row; the row is repainted with it.
    virtual void SetStatusCell(int row, const std::wstring& text) = 0;
    virtual void Uncheck(int row) = 0;
};

// The page that owns the list, told when a transfer has ended
// (UM_LIST_DONE: succeeded; UM_LIST_FAILED: not).
class IProListOwner {
  public:
    virtual ~IProListOwner() = default;
    virtual void OnTransferEnded(bool succeeded) = 0;
};

class CProListState {
  public:
    // A row without an entry gets one with 0: style 0, no fill.
    int Style(int row) { return m_mapStyle[row]; }
    int Progress(int row) { return m_mapProgress[row]; }

    void SetStyle(int row, int style) { m_mapStyle[row] = style; }
    // Forgets every row; the indent stays, as the font does.
    void Clear();

    // Handles one of the UM_LIST_* messages and returns true; false for any
    // other message. The owner may be null while the list has none.
    bool OnListMessage(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam,
                       IProListView& view, IProListOwner* owner);

  private:
    void SetStatus(int row, const std::wstring& text, IProListView& view);

    std::map<int, int> m_mapStyle;
    std::map<int, int> m_mapProgress;
    std::wstring m_strIndent; // blanks as wide as the bar, measured once
};
