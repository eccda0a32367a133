// The print page: its report box, typing into it, the clipboard it fills, and
// the registration of the handheld's USB serial port.
#include "command.h"
#include "keyboard_input.h"
#include "window_finder.h"

#include "device/handheld_ports.h"
#include "winui/handles.h"

#include <cstdio>
#include <cstring>
#include <cwchar>

namespace {

constexpr int kIdPrintPage = 200;
constexpr int kIdReport = 1034;
constexpr DWORD kTypingTimeoutMs = 10000;

HWND PageControl(int id) {
    HWND main = WaitForWindow({WindowQuery::Kind::Exe, L"OvaloHD.exe"}, kDefaultTimeoutMs);
    HWND page = main ? ::GetDlgItem(main, kIdPrintPage) : nullptr;
    return page ? ::GetDlgItem(page, id) : nullptr;
}

HWND ReportBox() {
    return PageControl(kIdReport);
}

// print-click ID: posts BM_CLICK to a button of the print page.
int PrintClick(const Args& args) {
    HWND button = args.size() > 1 ? PageControl(static_cast<int>(Number(args[1]))) : nullptr;
    return button && ::PostMessageW(button, BM_CLICK, 0, 0) ? 0 : 1;
}

// print-focus ID: gives a control of the print page the keyboard focus.
int PrintFocus(const Args& args) {
    HWND control = args.size() > 1 ? PageControl(static_cast<int>(Number(args[1]))) : nullptr;
    return control && FocusFromOutside(control) ? 0 : 1;
}

// Milliseconds since 1970, on the host's clock.
long long EpochMs() {
    FILETIME now{};
    ::GetSystemTimePreciseAsFileTime(&now);
    const ULONGLONG ticks = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return static_cast<long long>(ticks / 10000 - 11644473600000ULL);
}

bool WriteFileBytes(const std::wstring& path, const void* bytes, size_t size) {
    FILE* file = ::_wfopen(path.c_str(), L"wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

// report-save PATH: writes the report box's text to PATH, one byte a
// character; fails on a character above 0xFF, which no received byte gives.
int ReportSave(const Args& args) {
    HWND box = ReportBox();
    if (!box || args.size() < 2)
        return 1;
    const std::wstring text = ControlText(box);
    std::string bytes;
    for (wchar_t c : text) {
        if (c > 0xFF) {
            Print(L"character above 0xFF in the report");
            return 1;
        }
        bytes += static_cast<char>(c);
    }
    return WriteFileBytes(args[1], bytes.data(), bytes.size()) ? 0 : 1;
}

// report-wait-length N [TIMEOUT_MS]: waits until the report box holds at least
// N characters; prints the host time in milliseconds since 1970 when it did.
int ReportWaitLength(const Args& args) {
    HWND box = ReportBox();
    if (!box || args.size() < 2)
        return 1;
    const auto wanted = static_cast<DWORD_PTR>(Number(args[1]));
    const DWORD timeout = Timeout(args, 2);
    const DWORD start = ::GetTickCount();
    for (;;) {
        DWORD_PTR length = 0;
        ::SendMessageTimeoutW(box, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
        if (length >= wanted) {
            Print(std::to_wstring(EpochMs()));
            return 0;
        }
        if (::GetTickCount() - start >= timeout) {
            Print(L"length " + std::to_wstring(length));
            return 1;
        }
        ::Sleep(1);
    }
}

// report-type TEXT: puts the caret at the end of the report box and types the
// text from the keyboard; waits until the box has taken it.
int ReportType(const Args& args) {
    HWND box = ReportBox();
    if (!box || args.size() < 2)
        return 1;
    if (!FocusFromOutside(box))
        return 1;
    ::SendMessageW(box, EM_SETSEL, static_cast<WPARAM>(-1), -1);
    const std::wstring expected = ControlText(box) + args[1];
    for (wchar_t c : args[1]) {
        if (!TypeCharacter(c))
            return 1;
    }
    const DWORD start = ::GetTickCount();
    while (ControlText(box) != expected) {
        if (::GetTickCount() - start >= kTypingTimeoutMs)
            return 1;
        ::Sleep(20);
    }
    return 0;
}

// clipboard-save UNICODE_PATH ANSI_PATH: writes the clipboard's CF_UNICODETEXT
// (UTF-16LE, without the final zero) and CF_TEXT (without the final zero);
// prints the ANSI code page.
int ClipboardSave(const Args& args) {
    if (args.size() < 3 || !::OpenClipboard(nullptr))
        return 1;
    bool saved = true;
    for (UINT format : {CF_UNICODETEXT, CF_TEXT}) {
        HANDLE data = ::GetClipboardData(format);
        const void* bytes = data ? ::GlobalLock(data) : nullptr;
        if (!bytes) {
            Print(format == CF_TEXT ? L"no CF_TEXT" : L"no CF_UNICODETEXT");
            saved = false;
            continue;
        }
        const size_t size = format == CF_TEXT
                                ? std::strlen(static_cast<const char*>(bytes))
                                : std::wcslen(static_cast<const wchar_t*>(bytes)) * sizeof(wchar_t);
        saved = WriteFileBytes(args[format == CF_TEXT ? 2 : 1], bytes, size) && saved;
        ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    Print(std::to_wstring(::GetACP()));
    return saved ? 0 : 1;
}

// serial-port COMn: registers COMn as the handheld's USB serial port under
// HARDWARE\DEVICEMAP\SERIALCOMM (a volatile key, as Windows keeps it).
int SerialPort(const Args& args) {
    if (args.size() < 2)
        return 1;
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, nullptr,
                          REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                          nullptr) != ERROR_SUCCESS)
        return 1;
    const auto bytes = static_cast<DWORD>((args[1].size() + 1) * sizeof(wchar_t));
    const LONG status = ::RegSetValueExW(key, L"\\Device\\USBSER000", 0, REG_SZ,
                                         reinterpret_cast<const BYTE*>(args[1].c_str()), bytes);
    ::RegCloseKey(key);
    std::vector<int> ports;
    FindHandheldPorts(ports);
    for (int port : ports)
        Print(std::to_wstring(port));
    return status == ERROR_SUCCESS && !ports.empty() ? 0 : 1;
}

const CommandRegistration kCommands[] = {
    {L"report-save", ReportSave}, {L"report-wait-length", ReportWaitLength},
    {L"report-type", ReportType}, {L"clipboard-save", ClipboardSave},
    {L"serial-port", SerialPort}, {L"print-click", PrintClick},
    {L"print-focus", PrintFocus},
};

} // namespace
