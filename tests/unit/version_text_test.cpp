/*
 * Tests FirstNonEmptyLine: it skips leading CR/LF-only lines, keeps blank characters as text,
 * strips the line end, and gives an empty result for empty or break-only input.
 */
#include "app/version_text.h"

#include <gtest/gtest.h>

TEST(VersionTextTest, FirstNonEmptyLineWithoutItsLineEnd) {
    struct Case {
        const char* content;
        const char* expected;
    } cases[] = {
        {"V1.00 (2019-04-14)\r\n", "V1.00 (2019-04-14)"},
        {"V2.1", "V2.1"},
        {"\r\n\nV3\r\nV4\r\n", "V3"},
        {"  \r\nV5\n", "  "}, // blanks are text
        {"", ""},
        {"\r\n\r\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        EXPECT_EQ(FirstNonEmptyLine(c.content), c.expected);
    }
}
