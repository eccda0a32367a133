// The uninstaller's steps after the confirmation. Each ignores its own failure.
#pragma once

#include "winui/win32.h"

#include <string>

// Writes the removal helper carried as a resource to the temporary folder and
// returns the path of the written file.
std::wstring WriteRemovalHelper(HINSTANCE instance);
// So that a companion program running under other rights can be stopped.
void EnableDebugPrivilege();
// Stops the first running companion program and removes its Run value.
void StopCompanionProgram();
// On the desktop without its subfolders, in the Start-menu programs with them.
void RemoveShortcutsOfSuite(const std::wstring& installationFolder);
void DeleteUninstallEntry();
// Starts the helper on the installation folder without waiting for it.
void StartRemovalHelper(const std::wstring& helperFile, const std::wstring& installationFolder);
