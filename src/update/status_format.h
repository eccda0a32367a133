// The composed texts of the transfer, built from looked-up texts.
#pragma once

#include <string>

// "%d%% / %s": the row status while a package is written.
std::wstring FormatPercentStatus(int percent, const std::wstring& label);

// "%s\t%s : %d": the message after the handheld refused a frame.
std::wstring FormatRefusalMessage(const std::wstring& refused, const std::wstring& detailLabel,
                                  int detail);
