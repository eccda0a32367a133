// The command the uninstaller starts the removal helper with:
// "flcfpm_kyylmiwmm " followed directly by the folder to remove.
#pragma once

#include <optional>
#include <string>

inline constexpr wchar_t kRemovalCommand[] = L"flcfpm_kyylmiwmm ";

// The folder named by the helper's command line, lower-cased (which names the
// same folder on Windows) and possibly empty; nothing when the line does not
// carry the command.
std::optional<std::wstring> FolderToRemove(const std::wstring& commandLine);
