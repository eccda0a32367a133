// libFuzzer target for the trouble-code list loader: any bytes, any of the
// languages' code pages, then both searches over what was loaded.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "dtc/dtc_list_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    constexpr int kCodePages[] = {0, 1252, 28592, 28591, 1251};
    const int codePage = kCodePages[data[0] % std::size(kCodePages)];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    CDtcDatabase database;
    int rows = 0;
    LoadDtcText(bytes, codePage, database,
                [&rows](int row, const std::wstring&, const std::wstring&) {
                    if (row != rows++)
                        __builtin_trap();
                });
    if (database.m_nDtcCount != rows)
        __builtin_trap();
    for (const std::wstring& code : database.m_aDtcCode) {
        const int row = database.FindDtcRow(code);
        if (row >= rows)
            __builtin_trap();
        for (size_t length = 0; length <= code.size(); ++length)
            database.CompleteDtcCode(code.substr(0, length));
    }
    return 0;
}
