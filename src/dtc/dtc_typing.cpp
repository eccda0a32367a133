/*
 * Upper-cases the typed text, completes it within its letter's rows, then looks up the completed
 * code's row.
 */
#include "dtc/dtc_typing.h"

#include <cwctype>

CDtcTypedSearch SearchTypedDtc(const CDtcDatabase& database, const std::wstring& boxText) {
    CDtcTypedSearch search;
    search.strTyped = boxText;
    for (wchar_t& ch : search.strTyped)
        ch = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(ch)));
    search.strCode = database.CompleteDtcCode(search.strTyped);
    search.nRow = database.FindDtcRow(search.strCode);
    return search;
}
