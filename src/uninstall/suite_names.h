// Names of the installed suite that the uninstaller and its helper share.
#pragma once

namespace suite {

inline constexpr wchar_t kProductName[] = L"OvaloZP75";
inline constexpr wchar_t kMainProgram[] = L"OvaloHD.exe";
inline constexpr wchar_t kUninstaller[] = L"Uninstall.exe";
// Caption of every message of the uninstaller and the removal helper.
inline constexpr wchar_t kUninstallCaption[] = L"Uninstall";

} // namespace suite
