/*
 * Tests model detection over a mocked IUsbLink. IdentifyHandheld must open the link, run one
 * transaction that sends the identification frame and reads a 16-byte reply, then close the link.
 * If the link cannot be opened it must report NoLibrary without sending anything.
 * IsSupportedModelReply and IdentifyOutcome are checked directly against tables of replies and
 * prior state.
 */
#include "device/identify.h"

#include <cstring>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "device/model.h"

using ::testing::_;
using ::testing::ElementsAreArray;
using ::testing::InSequence;
using ::testing::Invoke;
using ::testing::Return;

namespace {

class MockUsbLink : public IUsbLink {
  public:
    MOCK_METHOD(bool, Open, (), (override));
    MOCK_METHOD(bool, Close, (), (override));
    MOCK_METHOD(int, WriteData, (const void*, int, int), (override));
    MOCK_METHOD(int, ReadData, (void*, int), (override));
    MOCK_METHOD(int, Transact, (const void*, int, int, void*, int, int), (override));
};

// A 16-byte identification reply with text at bytes 3 to 14.
std::vector<std::uint8_t> Reply(const char* text) {
    // Byte 2 is 0x86, the identify command 0x06 with its high bit set. resize zero-fills the
    // buffer. At most 12 text bytes are copied, with no terminator, so shorter text is followed by
    // zeros.
    std::vector<std::uint8_t> reply = {0x55, 0xAA, 0x86};
    reply.resize(16);
    std::memcpy(reply.data() + 3, text, std::min<std::size_t>(std::strlen(text), 12));
    return reply;
}

TEST(IdentifyHandheld, SendsIdentificationFrameAndClosesLink) {
    MockUsbLink link;
    const std::uint8_t expected[16] = {0x55, 0xAA, 0x06, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x05};
    const std::vector<std::uint8_t> reply = Reply(kZp75ModelCode);
    // Makes Open, Transact and Close match only in that order.
    InSequence order;
    EXPECT_CALL(link, Open()).WillOnce(Return(true));
    // The call must send 16 bytes and offer a 16-byte reply buffer. The other two numbers must
    // match exactly as written.
    EXPECT_CALL(link, Transact(_, 16, 100, _, 16, 1))
        .WillOnce(Invoke([&](const void* bytes, int, int, void* buffer, int, int) {
            EXPECT_THAT(std::vector<std::uint8_t>(static_cast<const std::uint8_t*>(bytes),
                                                  static_cast<const std::uint8_t*>(bytes) + 16),
                        ElementsAreArray(expected));
            std::memcpy(buffer, reply.data(), reply.size());
            return 16;
        }));
    EXPECT_CALL(link, Close()).WillOnce(Return(true));

    EXPECT_EQ(IdentifyHandheld(link), Identification::Supported);
}

TEST(IdentifyHandheld, LinkThatCannotOpenNamesTheMissingLibrary) {
    MockUsbLink link;
    EXPECT_CALL(link, Open()).WillOnce(Return(false));
    EXPECT_CALL(link, Transact).Times(0);
    EXPECT_EQ(IdentifyHandheld(link), Identification::NoLibrary);
}

// The byte count must be exactly 16. Text beyond the first five characters is ignored, and four
// characters or an empty text are refused.
TEST(IsSupportedModelReply, AcceptsSixteenBytesStartingWithModelCode) {
    const std::string code = kZp75ModelCode;
    std::string otherCode = code;
    // Only the fifth character changes, stepping one up or wrapping 9 to 0. Refusing this code
    // shows that the fifth character is compared.
    otherCode[4] = otherCode[4] == '9' ? '0' : otherCode[4] + 1;
    struct Case {
        std::string text;
        int count;
        bool expected;
    };
    const Case cases[] = {
        {code, 16, true},
        {code + "-V2.10", 16, true}, // only the first five characters count
        {code + "ABCDEFGHIJ", 16, true},
        {code, 15, false},
        {code, 17, false},
        {code, 0, false},
        {code, -1, false},
        {otherCode, 16, false},
        {code.substr(0, 4), 16, false},
        {"", 16, false},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> reply = Reply(c.text.c_str());
        EXPECT_EQ(IsSupportedModelReply(reply.data(), c.count), c.expected)
            << '"' << c.text << "\" " << c.count;
    }
}

TEST(IsSupportedModelReply, TextEndsAtFirstZeroByte) {
    std::vector<std::uint8_t> reply = Reply(kZp75ModelCode);
    // Byte 5 is the third text character. Zeroing it leaves two characters, which is too short to
    // match.
    reply[5] = 0;
    EXPECT_FALSE(IsSupportedModelReply(reply.data(), 16));
}

// An identified handheld always gives the model and the connected status. A failed identify with
// keepKnown and a known model gives no change. Every other failure clears the model and reports
// the handheld absent.
TEST(IdentifyOutcome, KeepKnownSparesOnlyAnExistingModel) {
    struct Case {
        bool identified;
        bool keepKnown;
        const wchar_t* current;
        bool changes;
        const wchar_t* model;
        TextNumber status;
    };
    const Case cases[] = {
        {true, false, L"", true, L"zp75", kTextHandheldConnected},
        {true, true, L"zp75", true, L"zp75", kTextHandheldConnected},
        {false, true, L"zp75", false, L"", 0},
        {false, false, L"zp75", true, L"", kTextHandheldAbsent},
        {false, true, L"", true, L"", kTextHandheldAbsent},
    };
    for (const Case& c : cases) {
        const std::optional<ModelState> state =
            IdentifyOutcome(c.identified, c.keepKnown, c.current);
        ASSERT_EQ(state.has_value(), c.changes) << c.identified << c.keepKnown;
        if (state) {
            EXPECT_EQ(state->model, c.model);
            EXPECT_EQ(state->status, c.status);
        }
    }
}

} // namespace
