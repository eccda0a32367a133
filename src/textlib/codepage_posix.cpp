#include <cerrno>
#include <iconv.h>

#include "textlib/codepage_platform.h"

namespace codepage_platform {
namespace {

// The Windows code pages that the suite uses, by their iconv names.
const char* IconvName(int nCodePage) {
    switch (nCodePage) {
    case kSystemAnsi:
    case 1252:
        return "CP1252";
    case kSystemOem:
    case 850:
        return "CP850";
    case 1251:
        return "CP1251";
    case 28591:
        return "ISO-8859-1";
    case 28592:
        return "ISO-8859-2";
    default:
        return nullptr;
    }
}

class CIconv {
  public:
    CIconv(const char* to, const char* from) : m_handle(iconv_open(to, from)) {}
    ~CIconv() {
        if (IsOpen()) {
            iconv_close(m_handle);
        }
    }
    CIconv(const CIconv&) = delete;
    CIconv& operator=(const CIconv&) = delete;

    bool IsOpen() const { return m_handle != reinterpret_cast<iconv_t>(-1); }
    // Converts as much as it can; false when it stopped at an input unit that
    // has no equivalent (or is cut short), which stays unconsumed.
    bool Convert(const char*& in, std::size_t& inLeft, char*& out, std::size_t& outLeft) {
        char* pIn = const_cast<char*>(in);
        const bool bDone = iconv(m_handle, &pIn, &inLeft, &out, &outLeft) != std::size_t(-1);
        in = pIn;
        return bDone || (errno != EILSEQ && errno != EINVAL);
    }

  private:
    iconv_t m_handle;
};

} // namespace

// The code pages here are single-byte: one byte never yields more than one
// character, nor one character more than one byte.
std::wstring Widen(std::string_view text, int nCodePage) {
    const char* pszName = IconvName(nCodePage);
    if (!pszName || text.empty()) {
        return {};
    }
    CIconv converter("WCHAR_T", pszName);
    if (!converter.IsOpen()) {
        return {};
    }
    std::wstring wide(text.size(), L'\0');
    const char* in = text.data();
    std::size_t inLeft = text.size();
    char* out = reinterpret_cast<char*>(wide.data());
    std::size_t outLeft = wide.size() * sizeof(wchar_t);
    while (inLeft > 0 && !converter.Convert(in, inLeft, out, outLeft)) {
        // A byte the code page leaves undefined maps to the character of the
        // same number, as the system conversion does.
        *reinterpret_cast<wchar_t*>(out) = static_cast<unsigned char>(*in);
        out += sizeof(wchar_t);
        outLeft -= sizeof(wchar_t);
        ++in;
        --inLeft;
    }
    wide.resize(wide.size() - outLeft / sizeof(wchar_t));
    return wide;
}

std::string Narrow(std::wstring_view text, int nCodePage, bool* pbLossless) {
    if (pbLossless) {
        *pbLossless = true;
    }
    const char* pszName = IconvName(nCodePage);
    if (!pszName || text.empty()) {
        return {};
    }
    CIconv converter(pszName, "WCHAR_T");
    if (!converter.IsOpen()) {
        return {};
    }
    std::string narrow(text.size(), '\0');
    const char* in = reinterpret_cast<const char*>(text.data());
    std::size_t inLeft = text.size() * sizeof(wchar_t);
    char* out = narrow.data();
    std::size_t outLeft = narrow.size();
    while (inLeft > 0 && !converter.Convert(in, inLeft, out, outLeft)) {
        *out++ = '?';
        --outLeft;
        in += sizeof(wchar_t);
        inLeft -= sizeof(wchar_t);
        if (pbLossless) {
            *pbLossless = false;
        }
    }
    narrow.resize(narrow.size() - outLeft);
    return narrow;
}

} // namespace codepage_platform
