// Text numbers NN of the search page's texts, identifiers FF 00 00 00 00 NN,
// and the status line of a found code.
#pragma once

#include <string>

#include "textlib/text_number.h"

constexpr TextNumber kTextDtcCodeHeading = 0x0E;
constexpr TextNumber kTextDtcDescriptionHeading = 0x0F;
constexpr TextNumber kTextDtcFound = 0x14;
constexpr TextNumber kTextDtcNotFound = 0x15;
constexpr TextNumber kTextDtcListDamaged = 0x5A;
constexpr TextNumber kTextDtcListEmpty = 0x5B;

// "<found text> <row number>", rows numbered from 1 for the user.
std::wstring DtcFoundStatus(const std::wstring& strFound, int nRow);
