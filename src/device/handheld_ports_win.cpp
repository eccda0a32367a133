/*
 * Reads the serial-device key under HKEY_LOCAL_MACHINE and hands its string values to
 * SelectHandheldPorts. The key's largest name and data sizes are asked for first, so one pair of
 * buffers serves every value in the enumeration.
 */
#include <windows.h>

#include "device/handheld_ports.h"

namespace {

constexpr wchar_t kSerialCommKey[] = L"HARDWARE\\DEVICEMAP\\SERIALCOMM";

std::vector<RegistryTextValue> ReadTextValues(HKEY key) {
    std::vector<RegistryTextValue> values;
    DWORD maxNameLength = 0;
    DWORD maxDataBytes = 0;
    // If the key's sizes cannot be read, no values are returned.
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         &maxNameLength, &maxDataBytes, nullptr, nullptr) != ERROR_SUCCESS)
        return values;
    // One more character than the longest name, for its terminating zero.
    std::wstring name(maxNameLength + 1, L'\0');
    // The largest data size is given in bytes, so it is converted to wide characters, plus one.
    std::wstring data(maxDataBytes / sizeof(wchar_t) + 1, L'\0');
    for (DWORD index = 0;; ++index) {
        // Both lengths are reset before each call, because RegEnumValueW overwrites them with the
        // sizes it returned.
        DWORD nameLength = static_cast<DWORD>(name.size());
        DWORD dataBytes = static_cast<DWORD>(data.size() * sizeof(wchar_t));
        DWORD type = 0;
        const LONG status = RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &type,
                                          reinterpret_cast<BYTE*>(data.data()), &dataBytes);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        // A value that fails to read or is not REG_SZ is skipped, and the enumeration goes on with
        // the next index.
        if (status != ERROR_SUCCESS || type != REG_SZ)
            continue;
        // The stored text need not end in a zero.
        std::wstring text(data.data(), dataBytes / sizeof(wchar_t));
        // This cuts the text at its first zero, which drops a stored terminator.
        text.resize(wcsnlen(text.c_str(), text.size()));
        values.emplace_back(std::wstring(name.data(), nameLength), std::move(text));
    }
    return values;
}

} // namespace

int FindHandheldPorts(std::vector<int>& ports) {
    // Clearing first leaves the output empty when the key cannot be opened.
    ports.clear();
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSerialCommKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 0;
    ports = SelectHandheldPorts(ReadTextValues(key));
    RegCloseKey(key);
    return static_cast<int>(ports.size());
}
