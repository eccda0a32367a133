// The interface languages selected by the Language setting (index 0 to 10):
// their file codes, code pages and text-library files.
#pragma once

#include <span>
#include <string_view>

struct LanguageInfo {
    int nLanguage;              // value of the Language setting
    const char* pszCode;        // prefix of the language's files: "en"
    const char* pszUpperCode;   // "EN"
    int nCodePage;              // g_nCodePage; 0 = system ANSI code page
    int nTextLanguage;          // g_nTextLanguage
    const wchar_t* pszTextFile; // "en_TEXT.cbf" in the language folder
};

// All eleven languages in Language order.
std::span<const LanguageInfo> AllLanguages();
// Null for a Language value outside 0 to 10.
const LanguageInfo* FindLanguage(int nLanguage);
// Null for an unknown file code; the code is matched exactly ("ru").
const LanguageInfo* FindLanguageByCode(std::string_view code);
// Any value outside 0 to 10 counts as English.
const LanguageInfo& LanguageOrEnglish(int nLanguage);
