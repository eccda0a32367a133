// Test driver for the end-to-end tests: run inside Wine beside the program
// under test, it finds windows, reads and sets texts, presses buttons and
// answers message boxes. Prints results as UTF-8; exit code 0 on success,
// 1 when the expected thing did not happen, 2 on a usage error.
#include "command.h"
#include "window_finder.h"

#include "winui/wnd.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>

std::map<std::wstring, CommandHandler>& Commands() {
    static std::map<std::wstring, CommandHandler> commands;
    return commands;
}

void Print(const std::wstring& text) {
    int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                     nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), utf8.data(),
                          size, nullptr, nullptr);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fputc('\n', stdout);
}

long Number(const std::wstring& text) {
    return std::wcstol(text.c_str(), nullptr, 0);
}

DWORD Timeout(const Args& args, size_t index) {
    return args.size() > index ? static_cast<DWORD>(Number(args[index])) : kDefaultTimeoutMs;
}

HWND FindArg(const Args& args, size_t index, DWORD timeoutMs) {
    WindowQuery query;
    if (args.size() <= index || !ParseWindowQuery(args[index], query))
        return nullptr;
    return WaitForWindow(query, timeoutMs);
}

std::wstring ControlText(HWND wnd) {
    DWORD_PTR length = 0;
    if (!::SendMessageTimeoutW(wnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
        return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutW(wnd, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()),
                          SMTO_ABORTIFHUNG, 5000, &copied);
    text.resize(std::min(static_cast<size_t>(copied), static_cast<size_t>(length)));
    return text;
}

HWND Control(HWND dialog, const std::wstring& id) {
    // "PAGE/ID" names a control of a child dialog.
    if (const size_t slash = id.find(L'/'); slash != std::wstring::npos)
        return Control(Control(dialog, id.substr(0, slash)), id.substr(slash + 1));
    long number = Number(id);
    return number == 0 ? dialog : ::GetDlgItem(dialog, static_cast<int>(number));
}

namespace {

bool QueryArg(const Args& args, size_t index, WindowQuery& query) {
    return args.size() > index && ParseWindowQuery(args[index], query);
}

int WaitWindow(const Args& args) {
    return FindArg(args, 1, Timeout(args, 2)) ? 0 : 1;
}

int WaitNoWindow(const Args& args) {
    WindowQuery query;
    if (!QueryArg(args, 1, query))
        return 2;
    return WaitForNoWindow(query, Timeout(args, 2)) ? 0 : 1;
}

int CountWindows(const Args& args) {
    WindowQuery query;
    if (!QueryArg(args, 1, query))
        return 2;
    Print(std::to_wstring(FindWindows(query).size()));
    return 0;
}

// The control named by "WINDOW ID" at args[1] and args[2].
HWND ControlArg(const Args& args) {
    HWND wnd = args.size() > 2 ? FindArg(args, 1) : nullptr;
    return wnd ? Control(wnd, args[2]) : nullptr;
}

// text WINDOW ID: the text of a control (ID 0: the window title).
int Text(const Args& args) {
    HWND control = ControlArg(args);
    if (!control)
        return 1;
    Print(ControlText(control));
    return 0;
}

// state WINDOW [ID]: "visible"/"hidden", "minimized" when iconic, then the size.
int State(const Args& args) {
    HWND wnd = FindArg(args, 1);
    HWND target = wnd && args.size() > 2 ? Control(wnd, args[2]) : wnd;
    if (!target)
        return 1;
    RECT rc{};
    ::GetWindowRect(target, &rc);
    std::wstring state = ::IsWindowVisible(target) ? L"visible" : L"hidden";
    if (::IsIconic(target))
        state += L" minimized";
    state +=
        L" " + std::to_wstring(rc.right - rc.left) + L"x" + std::to_wstring(rc.bottom - rc.top);
    Print(state);
    return 0;
}

// box [TIMEOUT]: caption and text of the message box, on two lines.
int Box(const Args& args) {
    HWND box = WaitForWindow({WindowQuery::Kind::MessageBox, L""}, Timeout(args, 1));
    if (!box)
        return 1;
    Print(WindowText(box));
    Print(WindowText(::GetDlgItem(box, 0xFFFF)));
    return 0;
}

// box-owned-by WINDOW [TIMEOUT]: "yes" when the message box is owned by the
// window (so it stays in front of it), else "no".
int BoxOwnedBy(const Args& args) {
    HWND owner = FindArg(args, 1);
    HWND box = WaitForWindow({WindowQuery::Kind::MessageBox, L""}, Timeout(args, 2));
    if (!owner || !box)
        return 1;
    Print(::GetWindow(box, GW_OWNER) == owner ? L"yes" : L"no");
    return 0;
}

// answer BUTTON [TIMEOUT]: presses IDOK 1 / IDYES 6 / IDNO 7 of the message box.
int Answer(const Args& args) {
    if (args.size() < 2)
        return 2;
    HWND box = WaitForWindow({WindowQuery::Kind::MessageBox, L""}, Timeout(args, 2));
    HWND button = box ? ::GetDlgItem(box, static_cast<int>(Number(args[1]))) : nullptr;
    if (!button)
        return 1;
    // Posted: a sent click would block the driver inside the program's modal loop.
    ::PostMessageW(button, BM_CLICK, 0, 0);
    return 0;
}

// post WINDOW MSG WPARAM LPARAM / send WINDOW MSG WPARAM LPARAM
int PostOrSend(const Args& args, bool send) {
    HWND wnd = args.size() > 4 ? FindArg(args, 1) : nullptr;
    if (!wnd)
        return 1;
    auto msg = static_cast<UINT>(Number(args[2]));
    auto wp = static_cast<WPARAM>(Number(args[3]));
    auto lp = static_cast<LPARAM>(Number(args[4]));
    if (!send)
        return ::PostMessageW(wnd, msg, wp, lp) ? 0 : 1;
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutW(wnd, msg, wp, lp, SMTO_ABORTIFHUNG, 10000, &result))
        return 1;
    Print(std::to_wstring(static_cast<long long>(result)));
    return 0;
}

// key WINDOW VK: a posted key press and release, as the keyboard would queue them.
int Key(const Args& args) {
    HWND wnd = args.size() > 2 ? FindArg(args, 1) : nullptr;
    if (!wnd)
        return 1;
    auto vk = static_cast<WPARAM>(Number(args[2]));
    HWND focus = wnd;
    DWORD thread = ::GetWindowThreadProcessId(wnd, nullptr);
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (::GetGUIThreadInfo(thread, &info) && info.hwndFocus)
        focus = info.hwndFocus;
    ::PostMessageW(focus, WM_KEYDOWN, vk, 1);
    ::PostMessageW(focus, WM_KEYUP, vk, 0xC0000001);
    return 0;
}

// click WINDOW ID: posts BM_CLICK to a button control.
int Click(const Args& args) {
    HWND control = ControlArg(args);
    if (!control)
        return 1;
    return ::PostMessageW(control, BM_CLICK, 0, 0) ? 0 : 1;
}

const CommandRegistration kCommands[] = {
    {L"wait-window", WaitWindow},
    {L"wait-no-window", WaitNoWindow},
    {L"count-windows", CountWindows},
    {L"text", Text},
    {L"state", State},
    {L"box", Box},
    {L"box-owned-by", BoxOwnedBy},
    {L"answer", Answer},
    {L"post", [](const Args& a) { return PostOrSend(a, false); }},
    {L"send", [](const Args& a) { return PostOrSend(a, true); }},
    {L"key", Key},
    {L"click", Click},
};

} // namespace

int wmain(int argc, wchar_t** argv) {
    Args args(argv + 1, argv + argc);
    if (args.empty()) {
        std::fputs("usage: ovtest COMMAND [ARGS]\n", stderr);
        return 2;
    }
    auto it = Commands().find(args[0]);
    if (it == Commands().end()) {
        std::fputs("unknown command\n", stderr);
        return 2;
    }
    int result = it->second(args);
    std::fflush(stdout);
    return result;
}
