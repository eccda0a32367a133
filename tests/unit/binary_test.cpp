/*
 * Unit tests for CBinary, a byte value whose copies share one buffer until a write changes a byte.
 * They cover ordering by unsigned bytes and then by length, and copy-on-write in SetAt and
 * Reserve. They check that bad arguments and sizes past kMaxSize are refused, and that capacity
 * grows in steps of eight. They also check that Empty keeps an unshared buffer, and that appending
 * or assigning from the value's own bytes works.
 */
#include "textlib/binary.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CBinary Bytes(std::vector<unsigned char> bytes) {
    return CBinary(bytes.data(), static_cast<int>(bytes.size()));
}

TEST(BinaryTest, CompareOrdersByUnsignedBytesThenLength) {
    const unsigned char kEmptyButAllocated = 0;
    // This value held one byte and was then emptied: its size is zero, yet, as checked below, it
    // still owns a buffer, unlike a default value. The two must still compare equal.
    CBinary sizeZero(&kEmptyButAllocated, 1);
    sizeZero.Empty();
    struct Case {
        CBinary left;
        CBinary right;
        int nSign;
    } cases[] = {
        {Bytes({1, 2}), Bytes({1, 2, 3}), -1},
        {Bytes({1, 3}), Bytes({1, 2, 3}), 1},
        {Bytes({0x7F}), Bytes({0x80}), -1}, // unsigned, not signed, bytes
        {Bytes({0xFF, 0, 0, 0, 0, 5}), Bytes({0xFF, 0, 0, 0, 0, 5}), 0},
        {Bytes({0xFF, 0, 0, 0, 0, 5}), Bytes({0xFF, 0, 0, 0, 0, 6}), -1},
        {CBinary(), sizeZero, 0},
        {CBinary(), Bytes({0}), -1},
    };
    for (const Case& c : cases) {
        const int nResult = c.left.Compare(c.right);
        // (n > 0) - (n < 0) maps any Compare result to -1, 0 or 1 (5 becomes 1), so only the sign
        // is checked.
        EXPECT_EQ((nResult > 0) - (nResult < 0), c.nSign);
        const int nReverse = c.right.Compare(c.left);
        EXPECT_EQ((nReverse > 0) - (nReverse < 0), -c.nSign);
        EXPECT_EQ(c.left == c.right, c.nSign == 0);
    }
    EXPECT_EQ(sizeZero.GetSize(), 0);
    EXPECT_NE(sizeZero.GetBuffer(), nullptr);
    EXPECT_EQ(CBinary().GetBuffer(), nullptr);
}

TEST(BinaryTest, WriteToCopyLeavesOriginalAlone) {
    CBinary original = Bytes({1, 2, 3, 4});
    CBinary copy = original;
    EXPECT_EQ(copy.GetBuffer(), original.GetBuffer());

    EXPECT_EQ(copy.SetAt(2, 3), CBinary::kOk); // the byte already there
    // Writing the byte already stored leaves the buffer shared.
    EXPECT_EQ(copy.GetBuffer(), original.GetBuffer());

    EXPECT_EQ(copy.SetAt(2, 0x99), CBinary::kOk);
    EXPECT_NE(copy.GetBuffer(), original.GetBuffer());
    EXPECT_EQ(copy[2], 0x99);
    EXPECT_EQ(original[2], 3);
    // The private buffer gets the same capacity as the shared one.
    EXPECT_EQ(copy.GetCapacity(), original.GetCapacity());
}

TEST(BinaryTest, AssignmentSharesAndReleases) {
    CBinary first = Bytes({1});
    CBinary second = Bytes({2});
    second = first;
    EXPECT_EQ(second.GetBuffer(), first.GetBuffer());
    second = second;
    EXPECT_EQ(second, Bytes({1}));
    first.Empty(); // shared: only this handle lets go
    EXPECT_EQ(first.GetBuffer(), nullptr);
    EXPECT_EQ(second, Bytes({1}));
}

TEST(BinaryTest, PositionsOutsideTheValue) {
    CBinary empty;
    // Positions outside the value read as 0, and SetAt refuses them without changing anything.
    EXPECT_EQ(empty.GetAt(0), 0);
    EXPECT_EQ(empty.SetAt(0, 1), CBinary::kNoData);
    CBinary two = Bytes({5, 6});
    EXPECT_EQ(two.GetAt(-1), 0);
    EXPECT_EQ(two.GetAt(2), 0);
    EXPECT_EQ(two.SetAt(2, 1), CBinary::kNoData);
    EXPECT_EQ(two.SetAt(-1, 1), CBinary::kNoData);
    EXPECT_EQ(two, Bytes({5, 6}));
}

TEST(BinaryTest, AppendArgumentChecks) {
    CBinary value = Bytes({1});
    // Null with length 0 does nothing. A negative length, or null with a positive length, is
    // refused.
    EXPECT_EQ(value.Append(nullptr, 0), CBinary::kOk);
    EXPECT_EQ(value.Append("x", -1), CBinary::kInvalidArgument);
    EXPECT_EQ(value.Append(nullptr, 1), CBinary::kInvalidArgument);
    EXPECT_EQ(value, Bytes({1}));

    CBinary empty;
    EXPECT_EQ(empty.Append(nullptr, 0), CBinary::kOk);
    EXPECT_EQ(empty.GetBuffer(), nullptr);
}

TEST(BinaryTest, SizeLimitIs32767) {
    const std::vector<unsigned char> big(CBinary::kMaxSize, 0xAB);
    CBinary value(big.data(), CBinary::kMaxSize - 1);
    EXPECT_EQ(value.Append(big.data(), 2), CBinary::kInvalidArgument);
    EXPECT_EQ(value.GetSize(), CBinary::kMaxSize - 1);
    EXPECT_EQ(value.Append(0xCD), CBinary::kOk);
    EXPECT_EQ(value.GetSize(), CBinary::kMaxSize);
    EXPECT_EQ(value.GetAt(CBinary::kMaxSize - 1), 0xCD);
    EXPECT_GE(value.GetCapacity(), value.GetSize());
    EXPECT_EQ(value.Append(0xCD), CBinary::kInvalidArgument);
    // A length beyond 16 bits must not wrap around to a small one.
    CBinary other;
    // Truncated to 16 bits, 65536 + 2 would become 2 and fit, so the check must see the full
    // length.
    EXPECT_EQ(other.Append(big.data(), 65536 + 2), CBinary::kInvalidArgument);
    EXPECT_EQ(other.Reserve(40000), CBinary::kInvalidArgument);
}

TEST(BinaryTest, CapacityGrowsInStepsOfEight) {
    CBinary value;
    value.Append(1);
    EXPECT_EQ(value.GetCapacity(), 8);
    for (unsigned char b = 2; b <= 8; ++b) {
        value.Append(b);
    }
    EXPECT_EQ(value.GetCapacity(), 8);
    value.Append(9);
    // The ninth byte outgrows 8, and the capacity steps to 16.
    EXPECT_EQ(value.GetCapacity(), 16);
    EXPECT_EQ(value, Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9}));

    CBinary reserved;
    EXPECT_EQ(reserved.Reserve(0), CBinary::kOk);
    EXPECT_EQ(reserved.GetBuffer(), nullptr);
    EXPECT_EQ(reserved.Reserve(17), CBinary::kOk);
    // 17 rounds up to the next multiple of eight, 24, and the size stays 0.
    EXPECT_EQ(reserved.GetCapacity(), 24);
    EXPECT_EQ(reserved.GetSize(), 0);
}

TEST(BinaryTest, ReserveOnSharedRecordMakesItPrivate) {
    CBinary original = Bytes({1, 2, 3});
    CBinary copy = original;
    // Even -1 unshares: the three bytes move to a private buffer of capacity 8.
    EXPECT_EQ(copy.Reserve(-1), CBinary::kOk);
    EXPECT_NE(copy.GetBuffer(), original.GetBuffer());
    EXPECT_EQ(copy.GetCapacity(), 8);
    EXPECT_EQ(copy, original);

    CBinary shared = original;
    EXPECT_EQ(shared.Reserve(20), CBinary::kOk);
    EXPECT_EQ(shared.GetCapacity(), 24);
    EXPECT_EQ(shared, original);
}

TEST(BinaryTest, EmptyOnSoleOwnerKeepsStorage) {
    CBinary value = Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const unsigned char* pStorage = value.GetBuffer();
    value.Empty();
    EXPECT_EQ(value.GetSize(), 0);
    // Ten bytes gave a capacity of 16, so the 16-byte refill fits in the same storage.
    EXPECT_EQ(value.GetBuffer(), pStorage);
    const std::vector<unsigned char> refill(16, 7);
    value.Append(refill.data(), 16);
    EXPECT_EQ(value.GetBuffer(), pStorage);
    EXPECT_TRUE(value.Assign("ab", 2));
    EXPECT_EQ(value, CBinary("ab", 2));
}

TEST(BinaryTest, AppendFromItself) {
    CBinary value = Bytes({1, 2, 3, 4, 5, 6, 7, 8});
    value.Append(value); // grows while the source is its own buffer
    EXPECT_EQ(value, Bytes({1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8}));
    // The last two bytes, 7 and 8, are read from the value's own buffer while the new size of 18
    // forces it past capacity 16.
    value.Append(value.GetBuffer() + 14, 2);
    EXPECT_EQ(value.GetSize(), 18);
    EXPECT_EQ(value[16], 7);
    EXPECT_EQ(value[17], 8);
    value.Assign(value.GetBuffer() + 1, 2);
    EXPECT_EQ(value, Bytes({2, 3}));
}

} // namespace
