// The manual and about pages of the main program: the manual's document list,
// clicks into it as the mouse makes them, and the page's place and size.
#include "command.h"
#include "mouse_input.h"
#include "remote_listview.h"
#include "window_finder.h"

namespace {

constexpr int kIdManualPage = 131;
constexpr int kIdDocumentList = 1027;
// An empty spot of the list: this far from its bottom-right corner.
constexpr int kEmptySpotInset = 12;

HWND MainWindow() {
    return WaitForWindow({WindowQuery::Kind::Exe, L"OvaloHD.exe"}, kDefaultTimeoutMs);
}

HWND DocumentList() {
    HWND main = MainWindow();
    HWND page = main ? ::GetDlgItem(main, kIdManualPage) : nullptr;
    return page ? ::GetDlgItem(page, kIdDocumentList) : nullptr;
}

// manual-items: the texts of the manual page's documents, one a line.
int Items(const Args&) {
    HWND list = DocumentList();
    if (!list)
        return 1;
    const int count = ListView_GetItemCount(list);
    for (int row = 0; row < count; ++row)
        Print(RemoteListItemText(list, row, 0));
    return 0;
}

// manual-click ROW [double]: clicks (or double-clicks) the document ROW, or
// with ROW -1 an empty spot of the list.
int Click(const Args& args) {
    HWND list = DocumentList();
    if (!list || args.size() < 2)
        return 1;
    const int row = static_cast<int>(Number(args[1]));
    POINT point{};
    if (row >= 0) {
        const RECT item = RemoteListSubItemRect(list, row, 0);
        if (item.bottom <= item.top)
            return 1;
        point = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    } else {
        RECT client{};
        ::GetClientRect(list, &client);
        point = {client.right - kEmptySpotInset, client.bottom - kEmptySpotInset};
    }
    ::ClientToScreen(list, &point);
    ::SetForegroundWindow(::GetAncestor(list, GA_ROOT));
    const bool twice = args.size() > 2 && args[2] == L"double";
    return ClickAtScreenPoint(point, twice ? 2 : 1) ? 0 : 1;
}

// page-move WINDOW ID X Y W H: puts the window's child ID (a page of the main
// window) at (X, Y) of its client area with that size, and has it drawn again.
int Move(const Args& args) {
    HWND main = args.size() > 6 ? FindArg(args, 1) : nullptr;
    HWND page = main ? Control(main, args[2]) : nullptr;
    if (!page)
        return 1;
    const auto at = [&](size_t i) { return static_cast<int>(Number(args[i])); };
    if (!::SetWindowPos(page, HWND_TOP, at(3), at(4), at(5), at(6), SWP_NOACTIVATE))
        return 1;
    ::RedrawWindow(page, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
    return 0;
}

const CommandRegistration kCommands[] = {
    {L"manual-items", Items},
    {L"manual-click", Click},
    {L"page-move", Move},
};

} // namespace
