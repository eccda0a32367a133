/*
 * Builds the two composed transfer texts by concatenation instead of printf formatting:
 * FormatPercentStatus(42, label) gives "42% / " followed by the label.
 */
#include "update/status_format.h"

std::wstring FormatPercentStatus(int percent, const std::wstring& label) {
    return std::to_wstring(percent) + L"% / " + label;
}

std::wstring FormatRefusalMessage(const std::wstring& refused, const std::wstring& detailLabel,
                                  int detail) {
    return refused + L"\t" + detailLabel + L" : " + std::to_wstring(detail);
}
