/*
 * Copies the found language's code page and text-library index; unknown indexes change nothing.
 */
#include "textlib/codepage.h"

#include "textlib/languageinfo.h"

void SettleInterfaceLanguage(int nLanguage) {
    if (const LanguageInfo* pInfo = FindLanguage(nLanguage)) {
        g_nCodePage = pInfo->nCodePage;
        g_nTextLanguage = pInfo->nTextLanguage;
    }
}
