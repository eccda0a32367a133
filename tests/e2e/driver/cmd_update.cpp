// The update page of the main program: its package list, read and ticked
// from outside as a user would see and use it.
#include "command.h"
#include "remote_listview.h"
#include "window_finder.h"

#include "update/updatepage_ids.h"

#include <cwctype>

namespace {

constexpr int kColumnCount = 5;
constexpr int kBarColumn = 4;
constexpr DWORD kTickWaitMs = 1000;

BOOL CALLBACK FindPackageList(HWND wnd, LPARAM found) {
    wchar_t name[32] = {};
    ::GetClassNameW(wnd, name, 32);
    if (::GetDlgCtrlID(wnd) == IDC_PACKAGE_LIST && std::wstring(name) == L"SysListView32") {
        *reinterpret_cast<HWND*>(found) = wnd;
        return FALSE;
    }
    return TRUE;
}

HWND PackageList() {
    HWND main = WaitForWindow({WindowQuery::Kind::Exe, L"OvaloHD.exe"}, kDefaultTimeoutMs);
    HWND list = nullptr;
    if (main)
        ::EnumChildWindows(main, FindPackageList, reinterpret_cast<LPARAM>(&list));
    return list;
}

// The status column starts with the blanks that keep it clear of the bar.
std::wstring TrimLeft(const std::wstring& text) {
    size_t start = 0;
    while (start < text.size() && std::iswspace(text[start]))
        ++start;
    return text.substr(start);
}

int Row(const Args& args, size_t index) {
    return args.size() > index ? static_cast<int>(Number(args[index])) : -1;
}

// package-rows: one line per row, tab-separated: 1 or 0 for the check box,
// then the five columns (the status without its indent).
int Rows(const Args&) {
    HWND list = PackageList();
    if (!list)
        return 1;
    const auto count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        const auto state = static_cast<UINT>(
            ::SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK));
        std::wstring line = (state >> 12) == 2 ? L"1" : L"0";
        for (int column = 0; column < kColumnCount; ++column) {
            const std::wstring text = RemoteListItemText(list, row, column);
            line += L"\t" + (column == kBarColumn ? TrimLeft(text) : text);
        }
        Print(line);
    }
    return 0;
}

// package-columns: one line per column, its heading and width in pixels.
int Columns(const Args&) {
    HWND list = PackageList();
    if (!list)
        return 1;
    for (int column = 0; column < kColumnCount; ++column) {
        const auto width = ::SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0);
        Print(RemoteListColumnHeading(list, column) + L"\t" + std::to_wstring(width));
    }
    return 0;
}

// package-tick ROW [1|0]: ticks (or clears) the row's check box. Returns
// without waiting for a question that the tick may bring up.
int Tick(const Args& args) {
    HWND list = PackageList();
    const int row = Row(args, 1);
    if (!list || row < 0)
        return list ? 2 : 1;
    const bool checked = args.size() < 3 || Number(args[2]) != 0;
    const UINT state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
    return RemoteListSetItemState(list, row, state, LVIS_STATEIMAGEMASK, kTickWaitMs) ? 0 : 1;
}

// package-bar-cell ROW: screen bounds of the row's progress cell, as
// "left top right bottom".
int BarCell(const Args& args) {
    HWND list = PackageList();
    const int row = Row(args, 1);
    if (!list || row < 0)
        return list ? 2 : 1;
    RECT rc = RemoteListSubItemRect(list, row, kBarColumn);
    if (rc.right <= rc.left)
        return 1;
    ::MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    Print(std::to_wstring(rc.left) + L" " + std::to_wstring(rc.top) + L" " +
          std::to_wstring(rc.right) + L" " + std::to_wstring(rc.bottom));
    return 0;
}

const CommandRegistration kCommands[] = {
    {L"package-rows", Rows},
    {L"package-columns", Columns},
    {L"package-tick", Tick},
    {L"package-bar-cell", BarCell},
};

} // namespace
