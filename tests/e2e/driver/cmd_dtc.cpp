// The trouble-code search page of the main program: its code box, its list,
// typing and choosing from the history.
#include "command.h"
#include "keyboard_input.h"
#include "mouse_input.h"
#include "remote_listview.h"
#include "window_finder.h"

#include "dtc/searchdtcpage_ids.h"
#include "winui/wnd.h"

#include <cwctype>

namespace {

constexpr DWORD kTypingTimeoutMs = 5000;

HWND MainWindow() {
    return WaitForWindow({WindowQuery::Kind::Exe, L"OvaloHD.exe"}, kDefaultTimeoutMs);
}

BOOL CALLBACK FindSearchPage(HWND wnd, LPARAM found) {
    wchar_t name[16] = {};
    ::GetClassNameW(::GetDlgItem(wnd, IDC_DTC_LIST), name, 16);
    if (::GetDlgItem(wnd, IDC_DTC_BOX) && std::wstring(name) == L"SysListView32") {
        *reinterpret_cast<HWND*>(found) = wnd;
        return FALSE;
    }
    return TRUE;
}

HWND SearchPage() {
    HWND main = MainWindow();
    HWND page = nullptr;
    if (main)
        ::EnumChildWindows(main, FindSearchPage, reinterpret_cast<LPARAM>(&page));
    return page;
}

HWND SearchList() {
    HWND page = SearchPage();
    return page ? ::GetDlgItem(page, IDC_DTC_LIST) : nullptr;
}

HWND SearchBox() {
    HWND page = SearchPage();
    return page ? ::GetDlgItem(page, IDC_DTC_BOX) : nullptr;
}

HWND BoxEdit(HWND box) {
    return ::FindWindowExW(box, nullptr, L"Edit", nullptr);
}

std::wstring Upper(std::wstring text) {
    for (auto& c : text)
        c = static_cast<wchar_t>(std::towupper(c));
    return text;
}

// dtc-page: "visible" or "hidden", and the page's size.
int Page(const Args&) {
    HWND page = SearchPage();
    if (!page)
        return 1;
    RECT rc{};
    ::GetWindowRect(page, &rc);
    Print(std::wstring(::IsWindowVisible(page) ? L"visible " : L"hidden ") +
          std::to_wstring(rc.right - rc.left) + L"x" + std::to_wstring(rc.bottom - rc.top));
    return 0;
}

// dtc-list: lines "count N", "top T", "per-page P", "selected R ..." and "mark M".
int ListState(const Args&) {
    HWND list = SearchList();
    if (!list)
        return 1;
    const int count = ListView_GetItemCount(list);
    std::wstring selected = L"selected";
    for (int row = ListView_GetNextItem(list, -1, LVNI_SELECTED); row >= 0;
         row = ListView_GetNextItem(list, row, LVNI_SELECTED))
        selected += L" " + std::to_wstring(row);
    Print(L"count " + std::to_wstring(count));
    Print(L"top " + std::to_wstring(ListView_GetTopIndex(list)));
    Print(L"per-page " + std::to_wstring(ListView_GetCountPerPage(list)));
    Print(selected);
    Print(L"mark " + std::to_wstring(ListView_GetSelectionMark(list)));
    return 0;
}

// dtc-row ROW: the row's code and description, separated by a tab.
int Row(const Args& args) {
    HWND list = SearchList();
    if (!list || args.size() < 2)
        return 1;
    const int row = static_cast<int>(Number(args[1]));
    if (row < 0 || row >= ListView_GetItemCount(list))
        return 1;
    Print(RemoteListItemText(list, row, 0) + L"\t" + RemoteListItemText(list, row, 1));
    return 0;
}

// dtc-headings: the two column headings, one a line, and their widths.
int Headings(const Args&) {
    HWND list = SearchList();
    if (!list)
        return 1;
    for (int column = 0; column < 2; ++column)
        Print(RemoteListColumnHeading(list, column) + L"\t" +
              std::to_wstring(ListView_GetColumnWidth(list, column)));
    return 0;
}

// dtc-box: the code box's text, then its history entries, one a line.
int BoxContent(const Args&) {
    HWND box = SearchBox();
    if (!box)
        return 1;
    Print(ControlText(box));
    const auto count = static_cast<int>(::SendMessageW(box, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const auto length = ::SendMessageW(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        std::wstring entry(static_cast<size_t>(length) + 1, L'\0');
        ::SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(entry.data()));
        Print(entry.c_str());
    }
    return 0;
}

// dtc-focus: "list", "box" or the class name of the window with the keyboard focus.
int Focus(const Args&) {
    HWND list = SearchList();
    HWND box = SearchBox();
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!list || !::GetGUIThreadInfo(::GetWindowThreadProcessId(list, nullptr), &info))
        return 1;
    if (info.hwndFocus == list)
        Print(L"list");
    else if (info.hwndFocus && (info.hwndFocus == box || ::GetParent(info.hwndFocus) == box))
        Print(L"box");
    else {
        wchar_t name[64] = L"none";
        if (info.hwndFocus)
            ::GetClassNameW(info.hwndFocus, name, 64);
        Print(name);
    }
    return 0;
}

bool WaitForText(HWND wnd, const std::wstring& upperText) {
    const DWORD start = ::GetTickCount();
    while (Upper(ControlText(wnd)) != upperText) {
        if (::GetTickCount() - start >= kTypingTimeoutMs)
            return false;
        ::Sleep(20);
    }
    return true;
}

// Types into the code box from the keyboard, either after its current text or
// over all of it, and waits until the box has taken every character.
int TypeIntoBox(const Args& args, bool overwrite) {
    HWND box = SearchBox();
    HWND edit = box ? BoxEdit(box) : nullptr;
    if (!edit || args.size() < 2 || !FocusFromOutside(edit))
        return 1;
    std::wstring expected;
    if (overwrite) {
        ::SendMessageW(edit, EM_SETSEL, 0, -1);
    } else {
        ::SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(-1), -1);
        expected = Upper(ControlText(edit));
    }
    for (wchar_t c : args[1]) {
        if (!TypeCharacter(c))
            return 1;
        expected += static_cast<wchar_t>(std::towupper(c));
        if (!WaitForText(edit, expected))
            return 1;
    }
    return 0;
}

// dtc-click ROW: a mouse click on the row, in its first column; the program
// handles it after the command has returned.
int ClickRow(const Args& args) {
    HWND main = MainWindow();
    HWND list = SearchList();
    if (!list || args.size() < 2)
        return 1;
    const RECT row = RemoteListSubItemRect(list, static_cast<int>(Number(args[1])), 0);
    if (row.bottom <= row.top)
        return 1;
    POINT point{row.left + 20, (row.top + row.bottom) / 2};
    ::ClientToScreen(list, &point);
    ::SetForegroundWindow(main);
    return ClickAtScreenPoint(point, 1) ? 0 : 1;
}

// dtc-choose INDEX: chooses a history entry of the code box, as a mouse choice
// in its drop-down list does.
int Choose(const Args& args) {
    HWND page = SearchPage();
    HWND box = page ? ::GetDlgItem(page, IDC_DTC_BOX) : nullptr;
    if (!box || args.size() < 2)
        return 1;
    const auto index = static_cast<WPARAM>(Number(args[1]));
    if (::SendMessageW(box, CB_SETCURSEL, index, 0) == CB_ERR)
        return 1;
    // CB_SETCURSEL does not notify; the user's choice would.
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(page, WM_COMMAND, MAKEWPARAM(IDC_DTC_BOX, CBN_SELCHANGE),
                                 reinterpret_cast<LPARAM>(box), SMTO_ABORTIFHUNG, 10000, &result)
               ? 0
               : 1;
}

const CommandRegistration kCommands[] = {
    {L"dtc-page", Page},
    {L"dtc-list", ListState},
    {L"dtc-row", Row},
    {L"dtc-headings", Headings},
    {L"dtc-box", BoxContent},
    {L"dtc-focus", Focus},
    {L"dtc-type", [](const Args& a) { return TypeIntoBox(a, false); }},
    // dtc-retype TEXT: over the whole text of the box, as after selecting it all.
    {L"dtc-retype", [](const Args& a) { return TypeIntoBox(a, true); }},
    {L"dtc-click", ClickRow},
    {L"dtc-choose", Choose},
};

} // namespace
