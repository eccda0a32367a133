// The installation folder as the uninstaller finds it: the folder of its own
// program file, taken from its command line.
#pragma once

#include <string>

// Strips leading double quotes, then trailing blanks, then trailing double
// quotes, and cuts before the last backslash; no backslash gives "".
std::wstring InstallationFolderFromCommandLine(const std::wstring& commandLine);
