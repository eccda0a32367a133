/*
 * Checks that CBinaryGroup keeps values in insertion order and shares their buffers. It also
 * checks that changing a value in a copied group leaves the original group's value and count
 * untouched.
 */
#include "textlib/binarygroup.h"

#include <gtest/gtest.h>

namespace {

TEST(BinaryGroupTest, KeepsOrderAndSharesBuffers) {
    const CBinary values[] = {CBinary("a", 1), CBinary("bb", 2), CBinary("ccc", 3)};
    CBinaryGroup group;
    for (const CBinary& value : values) {
        group.Add(value);
    }
    ASSERT_EQ(group.GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(group.GetAt(i), values[i]);
        EXPECT_EQ(group.GetAt(i).GetBuffer(), values[i].GetBuffer());
    }

    CBinaryGroup copy = group;
    copy.GetAt(1).SetAt(0, 'x');
    EXPECT_EQ(group.GetAt(1), CBinary("bb", 2));
    EXPECT_EQ(copy.GetAt(1), CBinary("xb", 2));

    group.RemoveAll();
    EXPECT_EQ(group.GetCount(), 0);
    EXPECT_EQ(copy.GetCount(), 3);
}

} // namespace
