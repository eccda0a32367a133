/*
 * Keeps each row's bar style and fill and answers the worker's list messages through the view and
 * owner interfaces.
 */
#include "controls/prolist_state.h"

#include "controls/prolist_bar.h"
#include "controls/prolist_messages.h"

void CProListState::Clear() {
    m_mapStyle.clear();
    m_mapProgress.clear();
}

bool CProListState::OnListMessage(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam,
                                  IProListView& view, IProListOwner* owner) {
    switch (msg) {
    case UM_LIST_PROGRESS:
        // Shown with the next status text, which repaints the row.
        m_mapProgress[static_cast<int>(wParam)] = static_cast<int>(lParam);
        return true;
    case UM_LIST_STATUS:
        // A null text pointer is ignored, but the message still counts as handled.
        if (const auto* text = reinterpret_cast<const std::wstring*>(lParam))
            SetStatus(static_cast<int>(wParam), *text, view);
        return true;
    case UM_LIST_MARK:
        // Style 1 switches the row's bar to the started colours at its next paint.
        m_mapStyle[static_cast<int>(lParam)] = 1;
        return true;
    case UM_LIST_DONE:
    case UM_LIST_FAILED:
        // Without an owner, the end of the transfer goes unreported.
        if (owner)
            owner->OnTransferEnded(msg == UM_LIST_DONE);
        return true;
    case UM_LIST_UNCHECK:
        view.Uncheck(static_cast<int>(lParam));
        return true;
    default:
        return false;
    }
}

void CProListState::SetStatus(int row, const std::wstring& text, IProListView& view) {
    // The indent stays empty while the view reports no blank width, so the measurement is tried
    // again with each status text.
    if (m_strIndent.empty())
        m_strIndent.assign(static_cast<std::size_t>(IndentBlankCount(view.BlankWidth())), L' ');
    view.SetStatusCell(row, m_strIndent + text);
}
