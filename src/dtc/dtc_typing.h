// What the trouble-code page does with the text the user typed into its code box.
#pragma once

#include <string>

#include "dtc/dtc_database.h"

struct CDtcTypedSearch {
    std::wstring strTyped; // the box's text in upper case; the box shows this
    std::wstring strCode;  // the completed code, or the typed text without a match
    int nRow = -1;         // the row to select; -1 shows the not-found status
};

CDtcTypedSearch SearchTypedDtc(const CDtcDatabase& database, const std::wstring& boxText);
