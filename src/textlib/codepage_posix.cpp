#include <array>
#include <cerrno>
#include <iconv.h>
#include <map>
#include <mutex>
#include <string>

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

using WideTable = std::array<wchar_t, 256>;

// The code pages here are single-byte, so each converts through a table of
// its 256 characters, made once by iconv: opening a converter per call costs
// far more than the conversion itself.
WideTable MakeWideTable(const char* pszName) {
    WideTable table{};
    CIconv converter("WCHAR_T", pszName);
    for (int nByte = 0; nByte < 256; ++nByte) {
        const char chByte = static_cast<char>(nByte);
        const char* in = &chByte;
        std::size_t inLeft = 1;
        wchar_t wch = 0;
        char* out = reinterpret_cast<char*>(&wch);
        std::size_t outLeft = sizeof(wch);
        // A byte the code page leaves undefined maps to the character of the
        // same number, as the system conversion does.
        const bool bConverted =
            converter.IsOpen() && converter.Convert(in, inLeft, out, outLeft) && inLeft == 0;
        table[static_cast<std::size_t>(nByte)] = bConverted ? wch : static_cast<wchar_t>(nByte);
    }
    return table;
}

const WideTable& WideTableOf(const char* pszName) {
    static std::mutex mutex;
    static std::map<std::string, WideTable> tables;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = tables.find(pszName);
    if (it == tables.end()) {
        it = tables.emplace(pszName, MakeWideTable(pszName)).first;
    }
    return it->second;
}

} // namespace

std::wstring Widen(std::string_view text, int nCodePage) {
    const char* pszName = IconvName(nCodePage);
    if (!pszName || text.empty()) {
        return {};
    }
    const WideTable& table = WideTableOf(pszName);
    std::wstring wide(text.size(), L'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        wide[i] = table[static_cast<unsigned char>(text[i])];
    }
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
