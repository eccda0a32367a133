/*
 * Builds the status line shown after a code is found.
 */
#include "dtc/dtc_page_texts.h"

std::wstring DtcFoundStatus(const std::wstring& strFound, int nRow) {
    return strFound + L" " + std::to_wstring(nRow + 1);
}
