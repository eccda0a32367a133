#include "textlib/codepage.h"

#include "app/profile.h"
#include "textlib/languageinfo.h"
#include "textlib/programfolder.h"

CCodePage::CCodePage() {
    const int nLanguage =
        CProfile::GetInt(GetProgramFolder() + L"ovalo.cfg", L"Setting", L"Language", 0);
    // An unknown language keeps the initial values: English texts, code page 28591.
    if (const LanguageInfo* pInfo = FindLanguage(nLanguage)) {
        g_nCodePage = pInfo->nCodePage;
        g_nTextLanguage = pInfo->nTextLanguage;
    }
}
