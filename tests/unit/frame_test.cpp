/*
 * Tests the 16-byte command frame. Bytes 0 and 1 are 0x55 0xAA, byte 2 is the command, and Put16
 * writes big-endian values at a byte offset. The last byte is the low byte of the sum of the 15
 * bytes before it. ClassifyReply is checked against a table of command, reply code, detail and
 * echo flag.
 */
#include "device/frame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using Bytes = std::array<std::uint8_t, frame::kSize>;
using ::testing::ElementsAreArray;

// 0x55 + 0xAA + 0x06 = 0x105, whose low byte 0x05 is the checksum.
TEST(CommandFrame, IdentificationFrameCarriesChecksumOfItsBytes) {
    const Bytes expected = {0x55, 0xAA, 0x06, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x05};
    EXPECT_THAT(CommandFrame(frame::kIdentify).Bytes(), ElementsAreArray(expected));
}

// Example: Put16(3, 1629) writes 0x06 0x5D. Then 0x55 + 0xAA + 0x04 + 0x06 + 0x5D = 0x166, which
// gives checksum 0x66.
TEST(CommandFrame, ParametersAreBigEndianAndCountedInChecksum) {
    struct Case {
        CommandFrame frame;
        Bytes expected;
    };
    const Case cases[] = {
        {CommandFrame(frame::kAnnounceFirst).Put16(3, 56),
         {0x55, 0xAA, 0x03, 0x00, 0x38, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x3A}},
        {CommandFrame(frame::kAnnounceSecond).Put16(3, 1629),
         {0x55, 0xAA, 0x04, 0x06, 0x5D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x66}},
        {CommandFrame(frame::kSendBlock).Put16(3, 4352).Put16(5, 0),
         {0x55, 0xAA, 0x01, 0x11, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0x11}},
        {CommandFrame(frame::kSendBlock).Put16(3, 1964).Put16(5, 55),
         {0x55, 0xAA, 0x01, 0x07, 0xAC, 0x00, 0x37, 0, 0, 0, 0, 0, 0, 0, 0, 0xEA}},
        // The last parameter position, with a sum that wraps past 0xFF.
        {CommandFrame(frame::kFinish).Put16(13, 0xFFFF),
         {0x55, 0xAA, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases)
        EXPECT_THAT(c.frame.Bytes(), ElementsAreArray(c.expected));
}

// Writing 0x1234 and then 2 at the same offset must equal writing 2 alone. The checksum is
// therefore recomputed from the current bytes, not accumulated per call.
TEST(CommandFrame, RewritingAParameterKeepsChecksumRight) {
    const CommandFrame rewritten = CommandFrame(frame::kSendBlock).Put16(5, 0x1234).Put16(5, 2);
    EXPECT_EQ(rewritten.Bytes(), CommandFrame(frame::kSendBlock).Put16(5, 2).Bytes());
}

// Code 0x05 is accepted whatever the echo flag. Code command|0x80 is accepted only when acceptEcho
// is set. Code 0x08 gives Busy for details 3, 5 and 8, and Refused for 1, 2 and 9. Any other code
// is refused.
TEST(ClassifyReply, FollowsReplyCodeTable) {
    struct Case {
        std::uint8_t command, code, detail;
        bool acceptEcho;
        ReplyKind expected;
    };
    const Case cases[] = {
        {0x06, 0x05, 0, true, ReplyKind::Accepted}, {0x06, 0x05, 0, false, ReplyKind::Accepted},
        {0x06, 0x86, 0, true, ReplyKind::Accepted}, {0x0B, 0x8B, 0, true, ReplyKind::Accepted},
        {0x01, 0x81, 0, false, ReplyKind::Refused}, // data frames take 0x05 alone
        {0x06, 0x8B, 0, true, ReplyKind::Refused},  // another command's echo
        {0x01, 0x08, 2, true, ReplyKind::Refused},  {0x01, 0x08, 3, true, ReplyKind::Busy},
        {0x01, 0x08, 5, false, ReplyKind::Busy},    {0x01, 0x08, 8, true, ReplyKind::Busy},
        {0x01, 0x08, 9, true, ReplyKind::Refused},  {0x01, 0x08, 1, true, ReplyKind::Refused},
        {0x01, 0x00, 0, true, ReplyKind::Refused}, // zeroed buffer: nothing came
        {0x02, 0x07, 5, true, ReplyKind::Refused},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyReply(c.command, c.code, c.detail, c.acceptEcho), c.expected)
            << "command " << int(c.command) << " code " << int(c.code) << " detail "
            << int(c.detail) << " echo " << c.acceptEcho;
}
