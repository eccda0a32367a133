/*
 * Checks SplitPackage, which reads the part table at the start of an update package and finds the
 * two pieces sent to the handheld. The table is a count byte followed by five-byte entries whose
 * last four bytes are a big-endian offset. Parts must be numbered 1, 2 and so on in order, there
 * must be at least two, and the table and every offset must lie within the file. The first piece
 * runs from the smallest offset to the next one, and the second from there to the end of the file.
 */
#include "update/package_format.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "package_test_data.h"

namespace {

// One table case: the part entries, the total file length, the expected check, and the pieces,
// which are compared only when the check is Ok.
struct SplitCase {
    const char* name;
    std::vector<PartEntry> entries;
    std::size_t length;
    PackageCheck check;
    PackagePieces pieces; // when Ok
};

class PackageSplitting : public testing::TestWithParam<SplitCase> {};

TEST_P(PackageSplitting, ChecksTheTableAndFindsThePieces) {
    const SplitCase& c = GetParam();
    // In the ascending case, offsets 16, 100 and 150 in 200 bytes give a first piece of 100 - 16 =
    // 84 and a second of 200 - 100 = 100. Table order does not matter, equal smallest offsets give
    // an empty first piece, and an offset equal to the file length still counts as inside.
    const PackageSplit split = SplitPackage(PackageBytes(c.entries, c.length));
    ASSERT_EQ(split.check, c.check);
    if (c.check == PackageCheck::Ok) {
        EXPECT_EQ(split.pieces.firstOffset, c.pieces.firstOffset);
        EXPECT_EQ(split.pieces.firstLength, c.pieces.firstLength);
        EXPECT_EQ(split.pieces.secondLength, c.pieces.secondLength);
    }
}

// Three entries need 1 + 3 × 5 = 16 bytes of table, one more than the 15-byte file, and an empty
// file has no count byte at all. Each case runs as its own test named by its name field.
INSTANTIATE_TEST_SUITE_P(
    Tables, PackageSplitting,
    testing::Values(
        SplitCase{"Ascending", {{1, 16}, {2, 100}, {3, 150}}, 200, PackageCheck::Ok, {16, 84, 100}},
        SplitCase{
            "Descending", {{1, 150}, {2, 100}, {3, 16}}, 200, PackageCheck::Ok, {16, 84, 100}},
        SplitCase{
            "EqualSmallest", {{1, 50}, {2, 50}, {3, 80}}, 200, PackageCheck::Ok, {50, 0, 150}},
        SplitCase{"SecondEndsAtFileEnd", {{1, 11}, {2, 40}}, 40, PackageCheck::Ok, {11, 29, 0}},
        SplitCase{"FirstNumberedTwo", {{2, 16}, {2, 100}}, 200, PackageCheck::BadNumbering, {}},
        SplitCase{"LaterEntryMisnumbered",
                  {{1, 16}, {2, 100}, {2, 150}},
                  200,
                  PackageCheck::BadNumbering,
                  {}},
        SplitCase{"OnePart", {{1, 16}}, 200, PackageCheck::TooFewParts, {}},
        SplitCase{"NoParts", {}, 200, PackageCheck::TooFewParts, {}},
        SplitCase{"TableLongerThanFile",
                  {{1, 16}, {2, 20}, {3, 30}},
                  15,
                  PackageCheck::TableBeyondFile,
                  {}},
        SplitCase{"EmptyFile", {}, 0, PackageCheck::TableBeyondFile, {}},
        SplitCase{"OffsetBeyondFile",
                  {{1, 16}, {2, 100}, {3, 201}},
                  200,
                  PackageCheck::OffsetBeyondFile,
                  {}},
        SplitCase{
            "HugeOffset", {{1, 16}, {2, 0xFFFFFFFF}}, 200, PackageCheck::OffsetBeyondFile, {}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

// Pieces of up to 65535 blocks can be announced, larger ones cannot. The
// file is zero-filled memory that is never touched beyond the table.
struct BlockLimitCase {
    // The first piece may be up to 65535 × 4352 bytes and the second up to 65535 × 4096; one byte
    // more is refused.
    std::size_t firstLength;
    std::size_t secondLength;
    PackageCheck check;
};

class BlockLimit : public testing::TestWithParam<BlockLimitCase> {};

// The buffer is allocated at full size so the length and offsets are real, about 285 MB in the
// largest case, but only the table is written into it.
TEST_P(BlockLimit, RefusesPiecesBeyondSixtyFiveThousandBlocks) {
    const BlockLimitCase& c = GetParam();
    const std::size_t firstOffset = 11;
    const std::size_t length = firstOffset + c.firstLength + c.secondLength;
    std::unique_ptr<std::uint8_t, decltype(&std::free)> memory(
        static_cast<std::uint8_t*>(std::calloc(length, 1)), &std::free);
    ASSERT_TRUE(memory);
    const std::vector<std::uint8_t> table =
        PackageBytes({{1, static_cast<std::uint32_t>(firstOffset)},
                      {2, static_cast<std::uint32_t>(firstOffset + c.firstLength)}},
                     firstOffset);
    std::copy(table.begin(), table.end(), memory.get());

    EXPECT_EQ(SplitPackage({memory.get(), length}).check, c.check);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BlockLimit,
    testing::Values(BlockLimitCase{65535u * 4352, 0, PackageCheck::Ok},
                    BlockLimitCase{65535u * 4352 + 1, 0, PackageCheck::PieceTooLarge},
                    BlockLimitCase{0, 65535u * 4096, PackageCheck::Ok},
                    BlockLimitCase{0, 65535u * 4096 + 1, PackageCheck::PieceTooLarge}));

// The installed package has 25 entries, so its table is 1 + 25 × 5 = 126 bytes. The first piece
// ends at 256 + 241324 = 241580, leaving 6913568 - 241580 = 6671988 bytes for the second.
TEST(InstalledPackage, SplitsIntoTheTwoPiecesTheHandheldExpects) {
    std::ifstream file(InstalledPackagePath(), std::ios::binary);
    ASSERT_TRUE(file) << InstalledPackagePath();
    const std::vector<std::uint8_t> package{std::istreambuf_iterator<char>(file), {}};
    ASSERT_EQ(package.size(), 6913568u);
    EXPECT_EQ(package[0], 25);

    const PackageSplit split = SplitPackage(package);
    ASSERT_EQ(split.check, PackageCheck::Ok);
    EXPECT_EQ(split.pieces.firstOffset, 256u);
    EXPECT_EQ(split.pieces.firstLength, 241324u);
    EXPECT_EQ(split.pieces.secondLength, 6671988u);

    // The table ends at byte 125; zeros follow up to the first part, whose
    // bytes are not all zero.
    EXPECT_TRUE(std::all_of(package.begin() + 126, package.begin() + 256,
                            [](std::uint8_t byte) { return byte == 0; }));
    // The part bytes contain some zeros, but fewer than one in 128, so the parts are not zero
    // padding.
    EXPECT_GT(std::count(package.begin() + 256, package.end(), 0), 0);
    EXPECT_LT(std::count(package.begin() + 256, package.end(), 0), 6913568 / 128);
}

TEST(InstalledPackage, KeepsItsOffsetsOutOfOrderAndShared) {
    std::ifstream file(InstalledPackagePath(), std::ios::binary);
    ASSERT_TRUE(file);
    // Only the 126-byte table is read.
    std::vector<std::uint8_t> table(126);
    file.read(reinterpret_cast<char*>(table.data()), 126);
    std::vector<std::uint32_t> offsets;
    for (int i = 0; i < 25; ++i) {
        const std::uint8_t* entry = &table[1 + 5 * i];
        // Each offset is the four bytes after an entry's first byte, most significant first.
        offsets.push_back(std::uint32_t{entry[1]} << 24 | entry[2] << 16 | entry[3] << 8 |
                          entry[4]);
    }
    // The offsets in this table are neither sorted nor unique, which is why the splitting cases
    // above cover descending order and equal offsets.
    EXPECT_FALSE(std::is_sorted(offsets.begin(), offsets.end()));
    std::sort(offsets.begin(), offsets.end());
    EXPECT_NE(std::adjacent_find(offsets.begin(), offsets.end()), offsets.end());
}

} // namespace
