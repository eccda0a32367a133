/*
 * Matches image names case-insensitively for ASCII letters only; names of different lengths never
 * match.
 */
#include "uninstall/process_list.h"

namespace {

wchar_t UpperAscii(wchar_t c) {
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

} // namespace

bool ImageNameIs(std::wstring_view listed, std::wstring_view wanted) {
    if (listed.size() != wanted.size())
        return false;
    for (size_t i = 0; i < listed.size(); ++i) {
        if (UpperAscii(listed[i]) != UpperAscii(wanted[i]))
            return false;
    }
    return true;
}
