// What the installer registers: the shortcuts and the uninstall entry.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace installer {

constexpr wchar_t kUninstallKey[] =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OvaloZP75";
constexpr wchar_t kShortcutSubfolder[] = L"Tavrin\\OvaloZP75";

struct ShortcutFields {
    std::wstring target;
    std::wstring workingFolder; // the target cut before its last backslash
    std::wstring description;
};

ShortcutFields ProgramLink(const std::wstring& root);
ShortcutFields UninstallLink(const std::wstring& root);

struct RegistryValue {
    std::wstring name;
    std::variant<std::wstring, uint32_t> data; // REG_SZ or REG_DWORD
    bool operator==(const RegistryValue&) const = default;
};

// The values of the uninstall entry in the order they are written: the five
// that the uninstaller and the list of programs rely on, then the list's
// optional ones.
std::vector<RegistryValue> UninstallValues(const std::wstring& root, uint64_t installedKb);

} // namespace installer
