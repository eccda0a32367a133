/*
 * Converts between narrow and wide strings through codepage_platform's Widen and Narrow, each
 * function fixing the code page: g_nCodePage, a caller's number, or the system ANSI or OEM page.
 * The Shared variants return a static buffer, one per direction, that every call of the same
 * function overwrites.
 */
#include <cstring>
#include <cwchar>

#include "textlib/codepage.h"
#include "textlib/codepage_platform.h"

using codepage_platform::kSystemAnsi;
using codepage_platform::kSystemOem;

namespace {

constexpr int kIso8859_1 = 28591;
constexpr std::size_t kSharedBufferLength = 4096; // 4095 units and the terminating zero

} // namespace

std::wstring ToWideByLanguage(const std::string& text) {
    return codepage_platform::Widen(text, g_nCodePage);
}

std::wstring ToWideByCodePage(const std::string& text, int codePage) {
    // 28591 is widened as the system ANSI code page; every other number passes through unchanged.
    return codepage_platform::Widen(text, codePage == kIso8859_1 ? kSystemAnsi : codePage);
}

std::wstring ToWideAnsi(const std::string& text) {
    return codepage_platform::Widen(text, kSystemAnsi);
}

std::string ToNarrowAnsi(const std::wstring& text) {
    return codepage_platform::Narrow(text, kSystemAnsi);
}

std::string ToNarrowOem(const std::wstring& text) {
    return codepage_platform::Narrow(text, kSystemOem);
}

const wchar_t* ToWideAnsiShared(const char* text) {
    static wchar_t buffer[kSharedBufferLength];
    const std::wstring wide = text ? ToWideAnsi(text) : std::wstring();
    // At most 4095 units fit beside the terminating zero; longer text comes back empty, as does a
    // null pointer.
    const std::size_t nCopied = wide.size() < kSharedBufferLength ? wide.size() : 0;
    std::wmemcpy(buffer, wide.data(), nCopied);
    buffer[nCopied] = L'\0';
    return buffer;
}

const char* ToNarrowAnsiShared(const wchar_t* text) {
    static char buffer[kSharedBufferLength];
    const std::string narrow = text ? ToNarrowAnsi(text) : std::string();
    const std::size_t nCopied = narrow.size() < kSharedBufferLength ? narrow.size() : 0;
    std::memcpy(buffer, narrow.data(), nCopied);
    buffer[nCopied] = '\0';
    return buffer;
}
