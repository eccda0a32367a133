/*
 * Checks the two status texts: a percentage written before its label with " / ", and a refusal
 * joining two texts with a tab and appending " : " and the detail, even when both texts are empty.
 */
#include "update/status_format.h"

#include <gtest/gtest.h>

TEST(StatusFormat, PercentBeforeTheLabel) {
    EXPECT_EQ(FormatPercentStatus(0, L"Starting"), L"0% / Starting");
    EXPECT_EQ(FormatPercentStatus(57, L"Writing"), L"57% / Writing");
}

TEST(StatusFormat, RefusalJoinsTextsWithTabAndAddsDetail) {
    EXPECT_EQ(FormatRefusalMessage(L"Refused", L"Code", 5), L"Refused\tCode : 5");
    EXPECT_EQ(FormatRefusalMessage(L"", L"", 255), L"\t : 255");
}
