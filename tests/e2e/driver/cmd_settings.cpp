// The settings page of the main program: its radio list boxes, read through
// the list-box messages that the system copies between processes.
#include "command.h"

#include <string>

namespace {

constexpr int kIdSettingPage = 132;

// The list control ID of the settings page of the window named by args[1].
HWND SettingList(const Args& args) {
    HWND main = args.size() > 2 ? FindArg(args, 1) : nullptr;
    HWND page = main ? ::GetDlgItem(main, kIdSettingPage) : nullptr;
    return page ? ::GetDlgItem(page, static_cast<int>(Number(args[2]))) : nullptr;
}

std::wstring ItemText(HWND list, int item) {
    const auto length = ::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(item), 0);
    if (length <= 0)
        return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const auto copied = ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(item),
                                       reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

// radio-list WINDOW ID: "selected N", then one line per item: "INDEX<TAB>TEXT".
int RadioList(const Args& args) {
    HWND list = SettingList(args);
    if (!list)
        return 1;
    Print(L"selected " + std::to_wstring(::SendMessageW(list, LB_GETCURSEL, 0, 0)));
    const auto count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int item = 0; item < count; ++item)
        Print(std::to_wstring(item) + L"\t" + ItemText(list, item));
    return 0;
}

// radio-item WINDOW ID ITEM: the item's rectangle "LEFT TOP RIGHT BOTTOM" in
// the list's client coordinates, then the same on the screen.
int RadioItem(const Args& args) {
    HWND list = SettingList(args);
    if (!list || args.size() < 4)
        return 1;
    RECT rc{};
    if (::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(Number(args[3])),
                       reinterpret_cast<LPARAM>(&rc)) == LB_ERR)
        return 1;
    const auto line = [](const RECT& r) {
        return std::to_wstring(r.left) + L" " + std::to_wstring(r.top) + L" " +
               std::to_wstring(r.right) + L" " + std::to_wstring(r.bottom);
    };
    Print(line(rc));
    ::MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    Print(line(rc));
    return 0;
}

const CommandRegistration kCommands[] = {
    {L"radio-list", RadioList},
    {L"radio-item", RadioItem},
};

} // namespace
