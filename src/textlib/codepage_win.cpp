/*
 * Implements Widen and Narrow with the Windows conversion functions, each called twice: first with
 * no output buffer to learn the length, then to fill a string of exactly that length.
 */
#include <windows.h>

#include "textlib/codepage_platform.h"

namespace codepage_platform {

std::wstring Widen(std::string_view text, int nCodePage) {
    if (text.empty()) {
        return {};
    }
    const int nLength = static_cast<int>(text.size());
    const int nWide = MultiByteToWideChar(nCodePage, 0, text.data(), nLength, nullptr, 0);
    std::wstring wide(nWide, L'\0');
    MultiByteToWideChar(nCodePage, 0, text.data(), nLength, wide.data(), nWide);
    return wide;
}

std::string Narrow(std::wstring_view text, int nCodePage, bool* pbLossless) {
    if (pbLossless) {
        *pbLossless = true;
    }
    if (text.empty()) {
        return {};
    }
    const int nLength = static_cast<int>(text.size());
    BOOL bUsedDefault = FALSE;
    // WC_NO_BEST_FIT_CHARS keeps look-alike substitutes out, so a character the code page lacks
    // becomes the default character and sets bUsedDefault, which feeds *pbLossless.
    const int nNarrow = WideCharToMultiByte(nCodePage, WC_NO_BEST_FIT_CHARS, text.data(), nLength,
                                            nullptr, 0, nullptr, nullptr);
    std::string narrow(nNarrow, '\0');
    WideCharToMultiByte(nCodePage, WC_NO_BEST_FIT_CHARS, text.data(), nLength, narrow.data(),
                        nNarrow, nullptr, &bUsedDefault);
    if (pbLossless) {
        *pbLossless = !bUsedDefault;
    }
    return narrow;
}

} // namespace codepage_platform
