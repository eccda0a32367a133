// The platform's code-page conversions: the system functions on Windows, iconv
// in the native build (CP1252 and CP850 standing in for the system ANSI and
// OEM code pages).
#pragma once

#include <string>
#include <string_view>

namespace codepage_platform {

// The same numbers as the system's CP_ACP and CP_OEMCP.
inline constexpr int kSystemAnsi = 0;
inline constexpr int kSystemOem = 1;

std::wstring Widen(std::string_view text, int nCodePage);
// Characters that the code page lacks become its default character;
// *pbLossless, when given, tells whether every character was kept.
std::string Narrow(std::wstring_view text, int nCodePage, bool* pbLossless = nullptr);

} // namespace codepage_platform
