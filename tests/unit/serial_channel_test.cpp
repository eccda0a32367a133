/*
 * Checks CSerialChannel over the fake port and clock. Open sets the queues, baud rate and
 * time-outs, keeps the first port once one is open, and leaves nothing open if any step fails.
 * Read takes only bytes already waiting and never sleeps. Transact purges old input, writes a
 * command and collects the reply, trying three times on silence and stopping at once with -1 on a
 * refusal. Elapsed time is read from the fake clock, which moves only when the channel sleeps.
 */
#include "device/serial_channel.h"

#include "serial_fakes.h"

#include <gtest/gtest.h>

namespace {

// The line and clock are declared before the channel, so they are built before it and destroyed
// after it, while the channel's port still refers to the line.
struct Channel {
    FakeSerialLine line;
    CFakeSerialClock clock;
    CSerialChannel channel{std::make_unique<CFakeSerialPort>(line), clock};
};

const unsigned char kCommand[] = {0xF6, 0x7D, 0xA6};

} // namespace

// A second Open while a port is open returns true without opening port 7 or changing the 115200
// settings.
TEST(SerialChannel, OpenConfiguresThePortAndKeepsTheFirstOne) {
    Channel c;
    ASSERT_TRUE(c.channel.Open(5, 115200));
    EXPECT_EQ(c.line.settings.baudRate, 115200u);
    EXPECT_EQ(c.line.settings.inputQueue, 3072u);
    EXPECT_EQ(c.line.settings.outputQueue, 3072u);
    EXPECT_EQ(c.line.timeouts.readInterval, 0xFFFFFFFFu);
    EXPECT_EQ(c.line.timeouts.readTotalMultiplier, 1u);
    EXPECT_EQ(c.line.timeouts.readTotalConstant, 40u);
    EXPECT_EQ(c.line.timeouts.writeTotalMultiplier, 1u);
    EXPECT_EQ(c.line.timeouts.writeTotalConstant, 0u);

    EXPECT_TRUE(c.channel.Open(7, 9600));
    EXPECT_EQ(c.line.opens, 1);
    EXPECT_EQ(c.line.openedPort, 5);
    EXPECT_EQ(c.line.settings.baudRate, 115200u);
}

// A member pointer picks which of the three steps fails. An open count of 0 afterwards shows the
// handle was closed even when the open itself had succeeded.
TEST(SerialChannel, FailedStepsOfOpenLeaveThePortClosed) {
    const struct {
        const char* name;
        bool FakeSerialLine::*fault;
    } cases[] = {{"open", &FakeSerialLine::openFails},
                 {"configure", &FakeSerialLine::configureFails},
                 {"time-outs", &FakeSerialLine::timeoutsFail}};
    for (const auto& step : cases) {
        Channel c;
        c.line.*step.fault = true;
        EXPECT_FALSE(c.channel.Open(3, 115200)) << step.name;
        EXPECT_FALSE(c.channel.IsOpen()) << step.name;
        EXPECT_EQ(c.line.openCount, 0) << step.name << ": handle left open";
        EXPECT_EQ(c.channel.Read(nullptr, 0), -1) << step.name;
    }
}

// The per-byte multiplier for both reading and writing grows as the baud rate falls and never
// drops below 1.
TEST(SerialChannel, TimeoutsFollowTheBaudRate) {
    const struct {
        int baud;
        std::uint32_t perByte;
    } cases[] = {{115200, 1}, {9600, 2}, {1200, 10}, {300, 37}};
    for (const auto& rate : cases) {
        const SerialTimeouts timeouts = SerialTimeoutsFor(rate.baud);
        EXPECT_EQ(timeouts.readTotalMultiplier, rate.perByte) << rate.baud;
        EXPECT_EQ(timeouts.writeTotalMultiplier, rate.perByte) << rate.baud;
    }
}

// Before Open, Read gives -1. An empty queue gives 0 with no time spent, six waiting bytes are
// taken four and then two, and a failed check of the waiting bytes gives -1.
TEST(SerialChannel, ReadTakesOnlyWhatIsWaiting) {
    Channel c;
    unsigned char buffer[4] = {};
    EXPECT_EQ(c.channel.Read(buffer, 4), -1) << "not open";
    ASSERT_TRUE(c.channel.Open(1, 115200));
    const std::uint32_t before = c.clock.Now();
    EXPECT_EQ(c.channel.Read(buffer, 4), 0);
    EXPECT_EQ(c.clock.Now(), before) << "an empty read must not wait";

    c.line.Feed("abcdef");
    EXPECT_EQ(c.channel.Read(buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, buffer + 4), "abcd");
    EXPECT_EQ(c.channel.Read(buffer, 4), 2);

    c.line.waitingFails = true;
    EXPECT_EQ(c.channel.Read(buffer, 4), -1);
}

// The stale bytes fed before the call are purged, so the reply holds only the 11 bytes queued by
// the write, with a zero written after them.
TEST(SerialChannel, TransactReturnsTheFirstBytesAfterPurgingOldInput) {
    Channel c;
    ASSERT_TRUE(c.channel.Open(1, 115200));
    c.line.Feed("stale");
    c.line.replyToWrite = {'M', 'O', 'D', 'E', 'L', 'X', 'Y', 'z', 'p', '7', '5'};
    unsigned char reply[CSerialChannel::kReplyCapacity];
    EXPECT_EQ(c.channel.Transact(kCommand, 3, 100, reply), 11);
    EXPECT_EQ(std::string(reply, reply + 11), "MODELXYzp75");
    EXPECT_EQ(reply[11], 0);
    EXPECT_EQ(c.line.written, std::vector<unsigned char>(kCommand, kCommand + 3));
}

// A third byte of 0xE5 or 0xEF is a refusal, returned at once with no retry. The same value as the
// second byte is accepted. Silence costs three 100 ms attempts, and failed writes still cost three
// pauses while recording nothing.
TEST(SerialChannel, TransactOutcomes) {
    const struct {
        const char* name;
        std::vector<unsigned char> reply;
        bool writeFails;
        int result;
        int writes;               // commands that went out
        std::uint32_t minElapsed; // on the fake clock
        std::uint32_t maxElapsed;
    } cases[] = {
        {"refusal in the third byte, no retry", {0x55, 0xAA, 0xE5, 0x00}, false, -1, 1, 0, 0},
        {"0xEF is a refusal too", {0x55, 0xAA, 0xEF}, false, -1, 1, 0, 0},
        {"0xD5 is an answer", {0x55, 0xAA, 0xD5}, false, 3, 1, 1, 1},
        {"two bytes are an answer", {0x55, 0xE5}, false, 2, 1, 1, 1},
        {"silence: three attempts", {}, false, 0, 3, 300, 320},
        {"writes fail: three pauses", {}, true, 0, 0, 300, 300},
    };
    for (const auto& t : cases) {
        Channel c;
        ASSERT_TRUE(c.channel.Open(1, 115200));
        c.line.replyToWrite = t.reply;
        c.line.writeFails = t.writeFails;
        unsigned char reply[CSerialChannel::kReplyCapacity];
        const std::uint32_t start = c.clock.Now();
        EXPECT_EQ(c.channel.Transact(kCommand, 3, 100, reply), t.result) << t.name;
        EXPECT_EQ(c.line.written.size(), 3u * t.writes) << t.name;
        EXPECT_GE(c.clock.Now() - start, t.minElapsed) << t.name;
        EXPECT_LE(c.clock.Now() - start, t.maxElapsed) << t.name;
    }
}

// Read errors do not stop the retries: all three commands (9 bytes) go out before the call gives
// -1.
TEST(SerialChannel, TransactAfterReadErrorsReturnsMinusOne) {
    Channel c;
    ASSERT_TRUE(c.channel.Open(1, 115200));
    c.line.waitingFails = true;
    unsigned char reply[CSerialChannel::kReplyCapacity];
    EXPECT_EQ(c.channel.Transact(kCommand, 3, 100, reply), -1);
    EXPECT_EQ(c.line.written.size(), 9u);
}
