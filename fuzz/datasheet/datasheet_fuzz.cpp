// libFuzzer target for the text-library reader: the input is the whole file.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/readfile.h"
#include "textlib/datasheet.h"

namespace {

// The fuzz input sits in these globals because OpenInput receives only a path. Each run sets them
// before the sheet is opened.
const std::uint8_t* g_pData = nullptr;
std::size_t g_nSize = 0;

class CMemoryFile : public CReadFile {
  public:
    std::int64_t GetLength() override { return static_cast<std::int64_t>(g_nSize); }
    // Reads from the current input. A negative offset, or one at or past the end, gives 0 bytes.
    // Otherwise the count is cut to what is left: with size 10, offset 8 and count 4, it reads 2.
    std::size_t ReadAt(std::int64_t nOffset, void* pBuffer, std::size_t nCount) override {
        if (nOffset < 0 || static_cast<std::uint64_t>(nOffset) >= g_nSize) {
            return 0;
        }
        const std::size_t nRead = std::min(nCount, g_nSize - static_cast<std::size_t>(nOffset));
        std::memcpy(pBuffer, g_pData + nOffset, nRead);
        return nRead;
    }
};

// Installed through SetReadFileOpener, so any file the sheet opens, whatever its name, reads the
// fuzz input.
std::unique_ptr<CReadFile> OpenInput(const std::wstring&) {
    return std::make_unique<CMemoryFile>();
}

// Builds a six-byte identifier: 0xFF, four zero bytes, then the given number as the last byte.
CBinary Id(unsigned char nNumber) {
    const unsigned char bytes[] = {0xFF, 0, 0, 0, 0, nNumber};
    return CBinary(bytes, sizeof bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    g_pData = pData;
    g_nSize = nSize;
    SetReadFileOpener(&OpenInput);

    CDataSheet sheet;
    if (!sheet.Open("en_text.cbf")) {
        return 0;
    }
    // In order (the sequential hint), then backwards (the binary search).
    for (int i = 0; i <= 0x60; ++i) {
        sheet.GetText(Id(static_cast<unsigned char>(i)));
    }
    for (int i = 0x60; i >= 0; i -= 3) {
        sheet.GetRecord(Id(static_cast<unsigned char>(i)));
    }
    // Also looks up the first six input bytes, or fewer when the input is shorter, so the record
    // search sees arbitrary and short identifiers.
    sheet.GetRecord(CBinary(pData, static_cast<int>(std::min<std::size_t>(nSize, 6))));
    return 0;
}
