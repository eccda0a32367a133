/*
 * Finds top-level dialogs by walking every top-level window with EnumWindows and keeping those
 * that Matches accepts for a WindowQuery. Matches requires the dialog class. It tells message
 * boxes from other dialogs by whether a child with id kMessageBoxTextId exists. The two wait
 * functions poll FindWindows every 100 ms until a window appears or none is left.
 */
#include "window_finder.h"

#include "winui/wnd.h"

#include <cwctype>

namespace {

const int kMessageBoxTextId = 0xFFFF;

std::wstring Lower(std::wstring text) {
    for (auto& c : text)
        c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

std::wstring ClassName(HWND wnd) {
    wchar_t name[64] = {};
    ::GetClassNameW(wnd, name, 64);
    return name;
}

std::wstring ProcessFileName(HWND wnd) {
    DWORD pid = 0;
    ::GetWindowThreadProcessId(wnd, &pid);
    // Without access to the process the name comes back empty, so an Exe query never matches that
    // window.
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process)
        return {};
    wchar_t path[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    BOOL ok = ::QueryFullProcessImageNameW(process, 0, path, &size);
    ::CloseHandle(process);
    if (!ok)
        return {};
    std::wstring full(path, size);
    size_t slash = full.find_last_of(L"\\/");
    // Keeps what follows the last backslash or slash, so a path ending in "\bin\tool.exe" gives
    // "tool.exe". A bare name is returned whole.
    return slash == std::wstring::npos ? full : full.substr(slash + 1);
}

bool Matches(HWND wnd, const WindowQuery& query) {
    if (ClassName(wnd) != L"#32770")
        return false;
    bool isBox = ::GetDlgItem(wnd, kMessageBoxTextId) != nullptr;
    switch (query.kind) {
    case WindowQuery::Kind::Title:
        return !isBox && WindowText(wnd) == query.value;
    case WindowQuery::Kind::Exe:
        return !isBox && ::IsWindowVisible(wnd) &&
               Lower(ProcessFileName(wnd)) == Lower(query.value);
    case WindowQuery::Kind::MessageBox:
        return isBox && ::IsWindowVisible(wnd);
    }
    return false;
}

BOOL CALLBACK Collect(HWND wnd, LPARAM param) {
    auto* context = reinterpret_cast<std::pair<const WindowQuery*, std::vector<HWND>*>*>(param);
    if (Matches(wnd, *context->first))
        context->second->push_back(wnd);
    return TRUE;
}

} // namespace

bool ParseWindowQuery(const std::wstring& text, WindowQuery& query) {
    if (text == L"box") {
        query = {WindowQuery::Kind::MessageBox, L""};
        return true;
    }
    // rfind with position 0 tests only the prefix, so "title=Main" yields a Title query with value
    // "Main". Text that matches no prefix leaves query unchanged.
    if (text.rfind(L"title=", 0) == 0) {
        query = {WindowQuery::Kind::Title, text.substr(6)};
        return true;
    }
    if (text.rfind(L"exe=", 0) == 0) {
        query = {WindowQuery::Kind::Exe, text.substr(4)};
        return true;
    }
    return false;
}

std::vector<HWND> FindWindows(const WindowQuery& query) {
    std::vector<HWND> found;
    std::pair<const WindowQuery*, std::vector<HWND>*> context{&query, &found};
    ::EnumWindows(Collect, reinterpret_cast<LPARAM>(&context));
    return found;
}

HWND WaitForWindow(const WindowQuery& query, DWORD timeoutMs) {
    DWORD start = ::GetTickCount();
    for (;;) {
        auto found = FindWindows(query);
        if (!found.empty())
            return found.front();
        // Unsigned subtraction keeps the elapsed time right across a GetTickCount wrap-around. One
        // search always runs, even when timeoutMs is 0.
        if (::GetTickCount() - start >= timeoutMs)
            return nullptr;
        ::Sleep(100);
    }
}

bool WaitForNoWindow(const WindowQuery& query, DWORD timeoutMs) {
    DWORD start = ::GetTickCount();
    while (!FindWindows(query).empty()) {
        if (::GetTickCount() - start >= timeoutMs)
            return false;
        ::Sleep(100);
    }
    return true;
}
