// The folder of the running program, where its configuration and text libraries live.
#pragma once

#include <string>

#ifdef _WIN32
inline constexpr wchar_t kPathSeparator = L'\\';
#else
inline constexpr wchar_t kPathSeparator = L'/';
#endif

// The program folder with a trailing path separator.
std::wstring GetProgramFolder();

#ifndef _WIN32
// The native build has no installation folder: tests point it at their own.
// An empty folder restores the default, the folder of the running executable.
void SetProgramFolderOverride(const std::wstring& folder);
#endif
