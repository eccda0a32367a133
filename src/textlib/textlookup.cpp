#include "textlib/textlookup.h"
#include "textlib/hexdigit.h"

#include <list>
#include <mutex>
#include <new>
#include <vector>

#include "textlib/codepage.h"
#include "textlib/datasheet.h"

namespace {

constexpr std::size_t kCacheLimit = 21;
constexpr std::int16_t kTextSheet = 0;
// The first and the last of the texts every release of the library holds.
constexpr unsigned char kFirstText = 0x00;
constexpr unsigned char kLastCoreText = 0x56;

// The texts most recently read from the language file, oldest first.
struct TextCache {
    std::mutex lock;
    std::list<CDataSheet::TEXT_RES> entries;
};

TextCache& GetTextCache() {
    static TextCache cache;
    return cache;
}

// The sheet of the adsGetTextFromTextLib functions, opened on first use.
struct SharedSheet {
    std::mutex lock;
    CDataSheet sheet;
    bool bOpened = false;
};

SharedSheet& GetSharedSheet() {
    static SharedSheet shared;
    return shared;
}

// The caller holds shared.lock. A failed open is tried again next time.
std::string SharedText(SharedSheet& shared, const CBinary& id) {
    if (!shared.bOpened) {
        shared.bOpened = shared.sheet.OpenSheet(kTextSheet);
    }
    return shared.sheet.GetText(id);
}

// The pieces that the separator ends; text after the last separator is in none.
std::vector<std::string> SplitAtSeparator(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        return pieces;
    }
    std::size_t nStart = 0;
    for (std::size_t nFound; (nFound = text.find(separator, nStart)) != std::string::npos;) {
        pieces.push_back(text.substr(nStart, nFound - nStart));
        nStart = nFound + separator.size();
    }
    return pieces;
}

// Two digits per byte, a final single digit standing for one byte; empty when
// any digit is not hexadecimal.
CBinary ParseHexIdentifier(const std::string& digits) {
    CBinary id;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        int nByte = 0;
        for (std::size_t j = i; j < digits.size() && j < i + 2; ++j) {
            const int nDigit = HexDigit(digits[j]);
            if (nDigit < 0) {
                return CBinary();
            }
            nByte = nByte * 16 + nDigit;
        }
        id.Append(static_cast<unsigned char>(nByte));
    }
    return id;
}

} // namespace

std::string adsGetStdText(CBinary id) {
    try {
        TextCache& cache = GetTextCache();
        {
            std::lock_guard lock(cache.lock);
            for (const CDataSheet::TEXT_RES& entry : cache.entries) {
                if (entry.Id == id) {
                    return entry.Text;
                }
            }
        }
        CDataSheet sheet;
        sheet.SetProgramFolder(false);
        if (!sheet.OpenSheet(kTextSheet)) {
            return {}; // not cached: the file may be put in place later
        }
        std::string text = sheet.GetText(id);
        sheet.Close();

        CDataSheet::TEXT_RES entry{CBinary(id.GetBuffer(), id.GetSize()), text};
        std::lock_guard lock(cache.lock);
        if (cache.entries.size() >= kCacheLimit) {
            cache.entries.pop_front();
        }
        cache.entries.push_back(std::move(entry));
        return text;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

bool TextLibraryUsable() {
    try {
        CDataSheet sheet;
        sheet.SetProgramFolder(false);
        if (!sheet.OpenSheet(kTextSheet)) {
            return false;
        }
        // A cut file loses its later records first, so both ends must read.
        return !sheet.GetText(StdTextId(kFirstText)).empty() &&
               !sheet.GetText(StdTextId(kLastCoreText)).empty();
    } catch (const std::bad_alloc&) {
        return false;
    }
}

std::wstring adsGetStdText_CString(CBinary id) {
    try {
        return ToWideByLanguage(adsGetStdText(id));
    } catch (const std::bad_alloc&) {
        return {};
    }
}

std::string adsGetTextFromTextLib(CBinary id) {
    try {
        SharedSheet& shared = GetSharedSheet();
        std::lock_guard lock(shared.lock);
        return SharedText(shared, id);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

std::string adsGetTextFromTextLibEx(CBinary id, const std::string& separator) {
    try {
        SharedSheet& shared = GetSharedSheet();
        std::lock_guard lock(shared.lock);
        std::string text = SharedText(shared, id);
        const std::vector<std::string> pieces = SplitAtSeparator(text, separator);
        if (pieces.size() < 2) {
            return text;
        }
        std::string expanded;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const bool bReference = i % 2 == 1;
            expanded +=
                bReference ? shared.sheet.GetText(ParseHexIdentifier(pieces[i])) : pieces[i];
        }
        return expanded;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

CBinary StdTextId(TextNumber nNumber) {
    const unsigned char bytes[] = {0xFF, 0, 0, 0, 0, nNumber};
    return CBinary(bytes, sizeof bytes);
}

std::wstring StdText(TextNumber nNumber) {
    return adsGetStdText_CString(StdTextId(nNumber));
}

void ResetTextLookup() {
    {
        TextCache& cache = GetTextCache();
        std::lock_guard lock(cache.lock);
        cache.entries.clear();
    }
    SharedSheet& shared = GetSharedSheet();
    std::lock_guard lock(shared.lock);
    shared.sheet.Close();
    shared.bOpened = false;
}
