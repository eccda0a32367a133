/*
 * Writes the uninstall values under HKEY_LOCAL_MACHINE in the vector's order: strings as REG_SZ,
 * numbers as REG_DWORD.
 */
#include "installer/uninstall_entry_win.h"

#include "winui/win32.h"

namespace installer {

void WriteUninstallEntry(const std::vector<RegistryValue>& values) {
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kUninstallKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_WOW64_32KEY, nullptr, &key,
                          nullptr) != ERROR_SUCCESS)
        return;
    for (const RegistryValue& value : values) {
        // The byte count includes the terminating null: "1.00" is 5 wide characters, so 10 bytes.
        if (const auto* text = std::get_if<std::wstring>(&value.data)) {
            ::RegSetValueExW(key, value.name.c_str(), 0, REG_SZ,
                             reinterpret_cast<const BYTE*>(text->c_str()),
                             static_cast<DWORD>((text->size() + 1) * sizeof(wchar_t)));
        } else {
            // The only other alternative of the variant is uint32_t, written as its four native
            // bytes.
            DWORD number = std::get<uint32_t>(value.data);
            ::RegSetValueExW(key, value.name.c_str(), 0, REG_DWORD,
                             reinterpret_cast<const BYTE*>(&number), sizeof number);
        }
    }
    ::RegCloseKey(key);
}

} // namespace installer
