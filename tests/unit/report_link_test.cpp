/*
 * Checks CReportLink, which on Start takes the first port the platform lists, probes it with the
 * configured bytes and hands the model parsed from the reply to the receiver. It then receives
 * report text on a thread, and the page collects that text with TakeText once it is notified.
 * CFakePlatform builds every channel over one shared FakeSerialLine and fake clock, so tests can
 * feed bytes, inspect writes and count opens across restarts. The parsing helpers for the probe
 * reply, the probe setting and the received chunks are checked on their own.
 */
#include "device/report_link.h"

#include "serial_fakes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

using namespace std::chrono_literals;

namespace {

class CFakePlatform final : public IReportLinkPlatform {
  public:
    // Defaults to the single port 4.
    std::vector<int> HandheldPorts() override { return ports; }
    // Every channel shares the same line and clock, so opens, writes and the open-port peak add up
    // across successive Starts.
    std::unique_ptr<CSerialChannel> MakeChannel() override {
        return std::make_unique<CSerialChannel>(std::make_unique<CFakeSerialPort>(line), clock);
    }

    std::vector<int> ports{4};
    FakeSerialLine line;
    CFakeSerialClock clock;
};

class CFakeReceiver final : public IReportReceiver {
  public:
    // Counted atomically because the receiving thread calls this while the test reads the count.
    bool NotifyReportText() override {
        ++notifications;
        return true;
    }
    void SetModel(const std::wstring& value) override { model = value; }

    std::atomic<int> notifications{0};
    // Stays "before" unless SetModel is called, which shows whether a probe reply was accepted.
    std::wstring model = L"before";
};

// Narrows each character to one byte. This gives back the received bytes because ReportChunkText
// maps bytes 0 to 255 onto characters of the same number.
std::string Bytes(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// Takes text until `size` characters have come or two seconds have passed.
std::wstring TakeUntil(CReportLink& link, std::size_t size, std::chrono::milliseconds pause) {
    std::wstring all;
    const auto end = std::chrono::steady_clock::now() + 2s;
    // Polls with a pause, so the receiving thread gets time to queue more text between takes.
    while (all.size() < size && std::chrono::steady_clock::now() < end) {
        all += link.TakeText();
        std::this_thread::sleep_for(pause);
    }
    return all;
}

} // namespace

// A reply of 8 bytes or fewer gives no model. Otherwise the model starts at the eighth byte and
// ends at the first zero byte: "1234567z" gives "z", and a zero right after the colon gives an
// empty model. A 300-character tail comes back as 260 characters. The reply sits in a zeroed
// buffer one byte longer than the reply capacity.
TEST(ReportProbe, ReplyLengthDecidesTheModel) {
    const struct {
        std::string reply;
        int length; // as the channel reported it
        std::optional<std::wstring> model;
    } cases[] = {
        {"OVZP75 zp75", 8, std::nullopt}, // only 8 bytes had come
        {"12345678", 8, std::nullopt},
        {"1234567z", 9, L"z"},
        {"OVALO: zp75", 11, L"zp75"},
        {"OVALO: zp75\0junk", 16, L"zp75"}, // ends at the first zero byte
        {"OVALO:\0zp75", 11, L""},
        {"ABCDEFG" + std::string(300, 'm'), 307, std::wstring(260, L'm')},
    };
    for (const auto& t : cases) {
        std::vector<unsigned char> reply(CSerialChannel::kReplyCapacity + 1, 0);
        std::copy(t.reply.begin(), t.reply.end(), reply.begin());
        EXPECT_EQ(ModelFromProbeReply(reply.data(), t.length, static_cast<int>(reply.size())),
                  t.model)
            << t.reply;
    }
}

// The setting must be two-digit hexadecimal pairs in either letter case, separated by blanks or
// tabs. A non-hex letter, pairs run together, a lone digit, or text with no pairs at all gives no
// bytes.
TEST(ReportProbe, SettingHoldsHexadecimalBytes) {
    const struct {
        std::wstring text;
        std::optional<ProbeBytes> bytes;
    } cases[] = {
        {L"F6 7D A6", ProbeBytes{0xF6, 0x7D, 0xA6}},
        {L"  f6\t7d a6 ", ProbeBytes{0xF6, 0x7D, 0xA6}},
        {L"01", ProbeBytes{0x01}},
        {L"F6 TD A6", std::nullopt},
        {L"F67DA6", std::nullopt},
        {L"F6 7", std::nullopt},
        {L"", std::nullopt},
        {L"   ", std::nullopt},
    };
    for (const auto& t : cases)
        EXPECT_EQ(ParseProbeBytes(t.text), t.bytes) << std::string(t.text.begin(), t.text.end());
    EXPECT_EQ(ParseProbeBytes(kDefaultReportProbeText), kDefaultReportProbe);
}

// No code page is involved. Byte 0xE9 becomes character U+00E9, and so on.
TEST(ReportProbe, ChunkBytesBecomeCharactersOfTheSameNumber) {
    const unsigned char bytes[] = {'A', 0x80, 0xE9, 0xFF, '\r', '\n'};
    EXPECT_EQ(ReportChunkText(bytes, 6), std::wstring(L"A\x80\xE9\xFF\r\n"));
}

// Start probes before it returns, so the model and the bytes written can be checked at once. Port
// 9 is used because it comes first in the list, even though it is the larger number.
TEST(ReportLink, ProbesThenReceivesOnTheFirstPort) {
    CFakePlatform platform;
    platform.ports = {9, 3};
    platform.line.replyToWrite = {'O', 'V', 'A', 'L', 'O', ':', ' ', 'z', 'p', '7', '5'};
    CFakeReceiver receiver;
    CReportLink link(platform, {0x01, 0x02, 0x03});
    link.Start(receiver);
    EXPECT_EQ(receiver.model, L"zp75");
    EXPECT_EQ(link.Port(), 9);
    {
        std::lock_guard<std::mutex> guard(platform.line.lock);
        EXPECT_EQ(platform.line.written, (std::vector<unsigned char>{1, 2, 3}));
        EXPECT_EQ(platform.line.openedPort, 9);
    }
    platform.line.Feed("report\x80\xFF\r\n");
    EXPECT_EQ(Bytes(TakeUntil(link, 10, 1ms)), "report\x80\xFF\r\n");
    EXPECT_GT(receiver.notifications, 0);
}

// With no port listed, the link reports port -1 and asks itself to stop, and it opens nothing and
// reports no model.
TEST(ReportLink, NoPortMeansNoConnection) {
    CFakePlatform platform;
    platform.ports = {};
    CFakeReceiver receiver;
    CReportLink link(platform, kDefaultReportProbe);
    link.Start(receiver);
    EXPECT_EQ(link.Port(), -1);
    EXPECT_TRUE(link.StopRequested());
    EXPECT_EQ(platform.line.opens, 0);
    EXPECT_EQ(receiver.model, L"before");
}

// The feeding thread sends 37-byte pieces while the test takes text every 3 ms. All of the text
// must arrive exactly once, in order, and with fewer notifications than chunks.
TEST(ReportLink, ChunksFasterThanThePageTakesThemArriveOnceAndInOrder) {
    CFakePlatform platform;
    CFakeReceiver receiver;
    CReportLink link(platform, kDefaultReportProbe);
    link.Start(receiver);

    std::string expected;
    for (int i = 0; i < 3000; ++i)
        expected += "chunk " + std::to_string(i) + "\xE4\r\n";
    std::thread handheld([&] {
        for (std::size_t at = 0; at < expected.size(); at += 37)
            platform.line.Feed(expected.substr(at, 37));
    });
    const std::wstring taken = TakeUntil(link, expected.size(), 3ms);
    handheld.join();
    EXPECT_EQ(Bytes(taken), expected);
    // One message while text waits, not one per chunk.
    EXPECT_LT(receiver.notifications, 3000);
}

// Twenty quick rounds of Start and Stop. After each Stop no text is left to take, and the peak
// open count of 1 shows a new Start never opened the port while an older thread still held it.
TEST(ReportLink, RestartWaitsForTheOldThreadAndDropsItsText) {
    CFakePlatform platform;
    CFakeReceiver receiver;
    CReportLink link(platform, kDefaultReportProbe);
    for (int round = 0; round < 20; ++round) {
        link.Start(receiver);
        platform.line.Feed("old");
        std::this_thread::sleep_for(1ms);
        link.Stop();
        EXPECT_EQ(link.TakeText(), L"") << "text of a stopped link";
    }
    link.Start(receiver);
    platform.line.Feed("new");
    EXPECT_EQ(Bytes(TakeUntil(link, 3, 1ms)).substr(0, 3), "new");
    std::lock_guard<std::mutex> guard(platform.line.lock);
    EXPECT_EQ(platform.line.maxOpenCount, 1) << "two users of the port at once";
}

// A second Start while running keeps port 4 and writes no new probe, even though the platform now
// lists only port 6.
TEST(ReportLink, StartWhileRunningKeepsTheConnection) {
    CFakePlatform platform;
    CFakeReceiver receiver;
    CReportLink link(platform, kDefaultReportProbe);
    link.Start(receiver);
    int probes = 0;
    {
        std::lock_guard<std::mutex> guard(platform.line.lock);
        probes = static_cast<int>(platform.line.written.size());
    }
    platform.ports = {6};
    link.Start(receiver);
    EXPECT_EQ(link.Port(), 4);
    std::lock_guard<std::mutex> guard(platform.line.lock);
    EXPECT_EQ(static_cast<int>(platform.line.written.size()), probes) << "probed again";
}

// The link is owned by a unique_ptr so it can be destroyed on another thread. If that destruction
// does not finish within two seconds, the test fails instead of hanging. The platform is declared
// first, so it outlives the link.
TEST(ReportLink, StopWhileThePortCannotBeOpenedEndsTheThread) {
    auto platform = std::make_unique<CFakePlatform>();
    platform->line.openFails = true;
    CFakeReceiver receiver;
    auto link = std::make_unique<CReportLink>(*platform, kDefaultReportProbe);
    link->Start(receiver);
    std::this_thread::sleep_for(250ms);
    {
        std::lock_guard<std::mutex> guard(platform->line.lock);
        EXPECT_GE(platform->line.opens, 2) << "the thread keeps trying to open";
    }
    EXPECT_EQ(receiver.model, L"before");
    link->Stop();
    auto ended = std::async(std::launch::async, [&] { link.reset(); });
    EXPECT_EQ(ended.wait_for(2s), std::future_status::ready);
}
