// Plugging a simulated handheld in and out. Wine counts a USB device as
// present while its interface key holds the volatile subkey "#\Control" with
// Linked = 1; reg.exe cannot create volatile keys, so the driver does it.
#include "command.h"

#include "device/usb_interfaces.h"
#include "winui/handles.h"

#include <dbt.h>

namespace {

struct CloseKey {
    void operator()(HKEY key) const { ::RegCloseKey(key); }
};
using UniqueKey = winui::UniqueHandle<HKEY, CloseKey>;

constexpr wchar_t kDeviceId[] = L"USB\\VID_0471&PID_1700\\";
constexpr wchar_t kEnumKey[] = L"System\\CurrentControlSet\\Enum\\";
// The setup class of USB devices.
constexpr wchar_t kUsbSetupClass[] = L"{36fc9e60-c465-11cf-8056-444553540000}";
constexpr wchar_t kInterfaceClassKey[] =
    L"System\\CurrentControlSet\\Control\\DeviceClasses\\{A5DCBF10-6530-11D2-901F-00C04FB951ED}\\";
constexpr wchar_t kInterfaceClass[] = L"{a5dcbf10-6530-11d2-901f-00c04fb951ed}";

UniqueKey CreateKey(const std::wstring& path, DWORD options = REG_OPTION_NON_VOLATILE) {
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, options, KEY_ALL_ACCESS,
                          nullptr, &key, nullptr) != ERROR_SUCCESS)
        return {};
    return UniqueKey(key);
}

bool SetText(const UniqueKey& key, const wchar_t* name, const std::wstring& text) {
    const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return key && ::RegSetValueExW(key.get(), name, 0, REG_SZ,
                                   reinterpret_cast<const BYTE*>(text.c_str()), bytes) == 0;
}

bool SetNumber(const UniqueKey& key, const wchar_t* name, DWORD number) {
    return key && ::RegSetValueExW(key.get(), name, 0, REG_DWORD,
                                   reinterpret_cast<const BYTE*>(&number), sizeof number) == 0;
}

// "...\##?#USB#VID_0471&PID_1700#SERIAL#{interface class}"
std::wstring InterfaceKey(const std::wstring& serial) {
    return kInterfaceClassKey + std::wstring(L"##?#USB#VID_0471&PID_1700#") + serial + L"#" +
           kInterfaceClass;
}

std::wstring Serial(const Args& args) {
    return args.size() > 1 ? args[1] : L"OV0001";
}

// plug [SERIAL]: the handheld's USB device appears.
int Plug(const Args& args) {
    const std::wstring serial = Serial(args);
    const std::wstring instance = kDeviceId + serial;
    const std::wstring link =
        L"\\\\?\\USB#VID_0471&PID_1700#" + serial + L"#" + std::wstring(kInterfaceClass);
    const std::wstring interfaceKey = InterfaceKey(serial);
    const bool ok =
        SetText(CreateKey(kEnumKey + instance), L"ClassGUID", kUsbSetupClass) &&
        SetText(CreateKey(interfaceKey), L"DeviceInstance", instance) &&
        SetText(CreateKey(interfaceKey + L"\\#"), L"SymbolicLink", link) &&
        SetNumber(CreateKey(interfaceKey + L"\\#\\Control", REG_OPTION_VOLATILE), L"Linked", 1);
    return ok ? 0 : 1;
}

// unplug [SERIAL]: the handheld's USB device goes away.
int Unplug(const Args& args) {
    const std::wstring control = InterfaceKey(Serial(args)) + L"\\#\\Control";
    const LONG status = ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, control.c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? 0 : 1;
}

// usb-devices: the present USB device interfaces, one path a line.
int UsbDevices(const Args&) {
    for (const std::wstring& path : ListUsbDeviceInterfacePaths())
        Print(path);
    return 0;
}

bool WaitForFile(const std::wstring& path, DWORD timeoutMs) {
    const DWORD start = ::GetTickCount();
    while (::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        if (::GetTickCount() - start > timeoutMs)
            return false;
        ::Sleep(5);
    }
    return true;
}

// device-change WINDOW [AFTER]: WM_DEVICECHANGE as Windows sends it after a plug
// (Wine sends none), waited for until the window has handled it; with AFTER,
// sent as soon as that file exists, so that a driver started beforehand sends
// it without its own start-up delay. Prints the tick counts just before and
// after, which bound the time of the window's check.
int DeviceChange(const Args& args) {
    HWND wnd = FindArg(args, 1);
    if (!wnd || (args.size() > 2 && !WaitForFile(args[2], kDefaultTimeoutMs)))
        return 1;
    const DWORD before = ::GetTickCount();
    DWORD_PTR result = 0;
    // A handheld that does not answer holds the check for three read time-outs.
    if (!::SendMessageTimeoutW(wnd, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0, SMTO_ABORTIFHUNG,
                               30000, &result))
        return 1;
    Print(std::to_wstring(before) + L" " + std::to_wstring(::GetTickCount()));
    return 0;
}

const CommandRegistration kCommands[] = {
    {L"plug", Plug},
    {L"unplug", Unplug},
    {L"usb-devices", UsbDevices},
    {L"device-change", DeviceChange},
};

} // namespace
