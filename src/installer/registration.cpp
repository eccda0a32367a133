/*
 * Builds the fixed shortcut and uninstall-entry data for an install below root. Root is joined by
 * plain concatenation, so it must end with a backslash for these paths to name folders.
 */
#include "installer/registration.h"

namespace installer {

namespace {

// Empty when path has no backslash; "C:\a\b.exe" gives "C:\a".
std::wstring FolderOf(const std::wstring& path) {
    size_t slash = path.rfind(L'\\');
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

ShortcutFields MakeLink(const std::wstring& target, const wchar_t* description) {
    return ShortcutFields{target, FolderOf(target), description};
}

} // namespace

ShortcutFields ProgramLink(const std::wstring& root) {
    return MakeLink(root + L"OvaloZP75\\OvaloHD.exe", L"Launch OvaloZP75");
}

ShortcutFields UninstallLink(const std::wstring& root) {
    return MakeLink(root + L"OvaloZP75\\Uninstall.exe", L"Uninstall OvaloZP75");
}

std::vector<RegistryValue> UninstallValues(const std::wstring& root, uint64_t installedKb) {
    const std::wstring folder = root + L"OvaloZP75";
    // The value is written as a 32-bit DWORD, so sizes above 0xFFFFFFFF KB are capped rather than
    // wrapped.
    const uint32_t sizeKb =
        installedKb > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(installedKb);
    return {
        {L"DisplayIcon", folder + L"\\OvaloHD.exe"},
        {L"UninstallString", L"\"" + folder + L"\\Uninstall.exe\""},
        {L"DisplayVersion", std::wstring(L"1.00")},
        {L"DisplayName", std::wstring(L"OvaloZP75")},
        {L"Publisher", std::wstring(L"Tavrin")},
        {L"InstallLocation", folder},
        {L"EstimatedSize", sizeKb},
        {L"NoModify", 1u},
        {L"NoRepair", 1u},
    };
}

} // namespace installer
