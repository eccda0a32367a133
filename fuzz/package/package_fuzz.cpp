// Arbitrary bytes as an update package: splitting must cope with anything,
// and accepted pieces must lie inside the file and fit the block counts.
#include "update/package_format.h"
#include "update/transfer_blocks.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const PackageSplit split = SplitPackage({data, size});
    if (split.check != PackageCheck::Ok)
        return 0;
    const PackagePieces& pieces = split.pieces;
    const bool inside = pieces.firstOffset <= size && pieces.firstLength <= size &&
                        pieces.firstOffset + pieces.firstLength + pieces.secondLength == size;
    const bool announceable =
        transfer::BlockCount(pieces.firstLength, transfer::kFirstBlockSize) <=
            transfer::kMaxBlockCount &&
        transfer::BlockCount(pieces.secondLength, transfer::kSecondBlockSize) <=
            transfer::kMaxBlockCount;
    const bool afterTable = size > 0 && 1 + 5 * std::size_t{data[0]} <= size && data[0] >= 2;
    if (!inside || !announceable || !afterTable)
        std::abort();
    return 0;
}
