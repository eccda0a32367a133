/*
 * Tests that DtcFoundStatus adds the zero-based row plus one after the given text, whatever its
 * language.
 */
#include <gtest/gtest.h>

#include "dtc/dtc_page_texts.h"

namespace {

TEST(DtcPageTextsTest, FoundStatusCountsRowsFromOne) {
    EXPECT_EQ(DtcFoundStatus(L"Code found in row", 0), L"Code found in row 1");
    EXPECT_EQ(DtcFoundStatus(L"Код найден в строке", 9294), L"Код найден в строке 9295");
}

} // namespace
