/*
 * Tests for the skin file format. A skin whose lock comes from SheLock is written by WriteShe,
 * read back by ParseShe and checked against passwords with SheOpensWith. The files are line-based
 * text headed "SHE1" with name, lock, face and text entries, and the second test lists inputs that
 * ParseShe must refuse.
 */
#include "she_format.h"

#include <gtest/gtest.h>

namespace {

SheSkin Silver(std::string_view password) {
    // Fields are name, lock, face colour and text colour, and the lock is derived from both the
    // password and the name.
    return {"Silver", SheLock(password, "Silver"), 0xC0C0C0, 0x000000};
}

TEST(SheFormat, WrittenSkinReadsBackAndOpensOnlyWithItsPassword) {
    const std::string file = WriteShe(Silver("q7v"));
    const auto skin = ParseShe(file);
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->name, "Silver");
    EXPECT_EQ(skin->face, 0xC0C0C0u);
    EXPECT_TRUE(SheOpensWith(file, "q7v"));
    EXPECT_FALSE(SheOpensWith(file, "q7w"));
    EXPECT_FALSE(SheOpensWith(file, ""));
    // The lock ties the password to this name: renaming breaks it.
    std::string renamed = file;
    renamed.replace(renamed.find("Silver"), 6, "Golden");
    EXPECT_FALSE(SheOpensWith(renamed, "q7v"));
    // Only the derived lock is stored; the password text itself never appears in the file.
    EXPECT_EQ(file.find("q7v"), std::string::npos);
}

TEST(SheFormat, RefusesMalformedFiles) {
    const std::string good = "SHE1\nname=A\nlock=0000000A\nface=#010203\ntext=#FFFFFF\n";
    ASSERT_TRUE(ParseShe(good));
    // CRLF line ends, comment lines starting with ";", blank lines, a lock in lowercase hex and
    // unknown keys are all accepted.
    EXPECT_TRUE(ParseShe(
        "SHE1\r\n; "
        "note\r\n\r\nname=A\r\nlock=0000000a\r\nface=#010203\r\ntext=#FFFFFF\r\nextra=1\r\n"));
    const std::string bad[] = {
        "",
        "SHE2\nname=A\nlock=0000000A\nface=#010203\ntext=#FFFFFF\n",
        "SHE1\nname=A\nlock=0000000A\nface=#010203\n",               // no text colour
        "SHE1\nname=\nlock=0000000A\nface=#010203\ntext=#FFFFFF\n",  // empty name
        "SHE1\nname=A\nlock=A\nface=#010203\ntext=#FFFFFF\n",        // short lock
        "SHE1\nname=A\nlock=0000000A\nface=010203\ntext=#FFFFFF\n",  // no #
        "SHE1\nname=A\nlock=0000000A\nface=#01020G\ntext=#FFFFFF\n", // not hex
        "SHE1\nname=A\nlock=0000000A\nface=#010203\ntext=#FFFFFF\nbroken\n",
        good + std::string(kSheMaxSize, ';'),
    };
    for (size_t i = 0; i < std::size(bad); ++i)
        EXPECT_FALSE(ParseShe(bad[i])) << "case " << i;
}

} // namespace
