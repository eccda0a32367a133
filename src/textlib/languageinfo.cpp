/*
 * Holds the eleven interface languages in Language order and looks them up by setting value or by
 * file code, each lookup a linear scan of the table.
 */
#include "textlib/languageinfo.h"

namespace {

// nTextLanguage values are positions in the file-prefix list of datasheet.cpp: French, 12, gives
// "fr_".
constexpr LanguageInfo kLanguages[] = {
    {0, "en", "EN", 0, 0, L"en_TEXT.cbf"},     {1, "fr", "FR", 1252, 12, L"fr_TEXT.cbf"},
    {2, "es", "ES", 1252, 10, L"es_TEXT.cbf"}, {3, "de", "DE", 1252, 11, L"de_TEXT.cbf"},
    {4, "pl", "PL", 28592, 6, L"pl_TEXT.cbf"}, {5, "pt", "PT", 28591, 1, L"pt_TEXT.cbf"},
    {6, "se", "SE", 1252, 15, L"se_TEXT.cbf"}, {7, "it", "IT", 1252, 7, L"it_TEXT.cbf"},
    {8, "nl", "NL", 1252, 13, L"nl_TEXT.cbf"}, {9, "hu", "HU", 1252, 2, L"hu_TEXT.cbf"},
    {10, "ru", "RU", 1251, 4, L"ru_TEXT.cbf"},
};

} // namespace

std::span<const LanguageInfo> AllLanguages() {
    return kLanguages;
}

const LanguageInfo* FindLanguage(int nLanguage) {
    for (const LanguageInfo& info : kLanguages) {
        if (info.nLanguage == nLanguage) {
            return &info;
        }
    }
    return nullptr;
}

const LanguageInfo* FindLanguageByCode(std::string_view code) {
    for (const LanguageInfo& info : kLanguages) {
        // Letter case matters: "RU" finds nothing.
        if (code == info.pszCode) {
            return &info;
        }
    }
    return nullptr;
}

const LanguageInfo& LanguageOrEnglish(int nLanguage) {
    const LanguageInfo* info = FindLanguage(nLanguage);
    // Entry 0 is English.
    return info ? *info : kLanguages[0];
}
