// Interface language, its code page, and the 8-bit <-> wide conversions.
// Wide text is std::wstring: UTF-16 on Windows, UTF-32 in the native build.
#pragma once

#include <string>

// Windows code page of the interface language's 8-bit texts; 0 = system ANSI.
// Settled at start (SettleInterfaceLanguage) before anything reads it, never
// changed afterwards.
inline int g_nCodePage = 28591;
// Language index of the text-library files.
inline int g_nTextLanguage = 0;

// Sets g_nCodePage and g_nTextLanguage for a Language index. An unknown index
// keeps the values as they are: English texts, code page 28591 at start.
void SettleInterfaceLanguage(int nLanguage);

std::wstring ToWideByLanguage(const std::string& text);
// 28591 converts with the system ANSI code page.
std::wstring ToWideByCodePage(const std::string& text, int codePage);
std::wstring ToWideAnsi(const std::string& text);
// Whole text, any length, to the system ANSI code page.
std::string ToNarrowAnsi(const std::wstring& text);
// Characters outside the OEM code page become its default character.
std::string ToNarrowOem(const std::wstring& text);
// Shared static buffers; not reentrant. A text that does not fit gives "".
const wchar_t* ToWideAnsiShared(const char* text);
const char* ToNarrowAnsiShared(const wchar_t* text);
