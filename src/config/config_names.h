// Names inside the configuration file, and the one reading of the interface
// language that start-up and the pages share.
#pragma once

#include <string>

// Relative to the working directory, which is the installation folder.
inline constexpr wchar_t kConfigFile[] = L"ovalo.cfg";

inline constexpr wchar_t kSettingSection[] = L"Setting";
inline constexpr wchar_t kLanguageKey[] = L"Language";
// The bytes that ask the handheld for its model text over the serial port.
inline constexpr wchar_t kReportProbeKey[] = L"ReportProbe";
// Installed package versions, one key per model key.
inline constexpr wchar_t kUpdateSection[] = L"Update";
// Search history of the trouble-code page.
inline constexpr wchar_t kDtcSection[] = L"DTC";

// The Language index of a configuration file (0 when missing or unreadable;
// the caller decides what an index outside 0 to 10 means).
int ReadLanguageSetting(const std::wstring& file = kConfigFile);
