/*
 * Tests WritePackage, which sends a two-piece package over a scripted link in a fake transfer
 * world. The tests then check the journal of calls, the frames that were sent, the progress rows
 * and the alerts. Small helpers pull the block headers, the command frames and the fields of
 * big-endian headers out of the frames recorded by the link. One suite makes a single run with
 * real package sizes and shares it across its tests. The parameterised suites vary the piece sizes
 * and script device replies from a chosen transact call onwards, to cover busy, refused, silent
 * and failed answers.
 */
#include "update/transfer_protocol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "transfer_fakes.h"

namespace {

// Makes deterministic pseudo-random bytes with a linear congruential step, keeping the top byte of
// each state. The seed is mixed into the start state, so pieces made with seeds 1 and 2 differ and
// a misplaced block shows up as a content mismatch.
std::vector<std::uint8_t> PieceBytes(std::size_t length, std::uint8_t seed) {
    std::vector<std::uint8_t> bytes(length);
    std::uint32_t state = 0x9E3779B9u * (seed + 1u);
    for (std::uint8_t& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

// Builds the package buffer as the first piece directly followed by the second, which is the
// layout WritePackage is given through a single pointer.
std::vector<std::uint8_t> TwoPieces(std::size_t firstLength, std::size_t secondLength) {
    std::vector<std::uint8_t> package = PieceBytes(firstLength, 1);
    const std::vector<std::uint8_t> second = PieceBytes(secondLength, 2);
    package.insert(package.end(), second.begin(), second.end());
    return package;
}

// Block headers (command 0x01) in the order sent.
std::vector<std::vector<std::uint8_t>> Headers(const CScriptedLink& link) {
    // Reading bytes[2] assumes every transacted frame on pipe 1 has at least three bytes.
    std::vector<std::vector<std::uint8_t>> headers;
    for (const SentFrame& frame : link.Transacted())
        if (frame.pipe == 1 && frame.bytes[2] == 0x01)
            headers.push_back(frame.bytes);
    return headers;
}

// Bytes 3 and 4 of a header hold the length, high byte first; for example 07 AC gives 0x07AC =
// 1964. On the announce frames, the same bytes carry the block count.
int BlockLength(const std::vector<std::uint8_t>& header) {
    return header[3] << 8 | header[4];
}
// Bytes 5 and 6 hold the block number, high byte first; 00 37 gives 55.
int BlockNumber(const std::vector<std::uint8_t>& header) {
    return header[5] << 8 | header[6];
}

// The transacted frame with the given command code on pipe 1.
std::vector<std::uint8_t> Command(const CScriptedLink& link, std::uint8_t code) {
    // Returns only the first match, so codes that are sent more than once (such as 0x01) must be
    // read through Headers. Returns an empty vector when no such frame was sent.
    for (const SentFrame& frame : link.Transacted())
        if (frame.pipe == 1 && frame.bytes[2] == code)
            return frame.bytes;
    return {};
}

// Counts exact matches only, so "sleep 250" does not match "sleep 1000".
std::size_t CountOf(const std::vector<std::string>& journal, const std::string& entry) {
    return static_cast<std::size_t>(std::ranges::count(journal, entry));
}

// A whole run with the sizes of the installed package's pieces.
class InstalledPackageRun : public testing::Test {
  protected:
    // Piece sizes that end mid-block: 241324 = 55 * 4352 + 1964, and 6671988 = 1628 * 4096 + 3700.
    static constexpr std::size_t kFirst = 241324;
    static constexpr std::size_t kSecond = 6671988;

    // Runs WritePackage once for the whole suite, with row 7. Every test here only inspects the
    // recorded world, so the order in which the tests run does not matter.
    static void SetUpTestSuite() {
        s_package = new std::vector<std::uint8_t>(TwoPieces(kFirst, kSecond));
        s_world = new FakeTransferWorld;
        // The first piece starts at the buffer's start, and the second piece follows it at offset
        // kFirst.
        s_result = WritePackage(s_world->services, s_package->data(), kFirst, kSecond, 7);
    }
    // Deletes the world before the package it was fed, and nothing reads either of them
    // afterwards.
    static void TearDownTestSuite() {
        delete s_world;
        delete s_package;
    }

    static std::vector<std::uint8_t>* s_package;
    static FakeTransferWorld* s_world;
    static int s_result;
};
std::vector<std::uint8_t>* InstalledPackageRun::s_package = nullptr;
FakeTransferWorld* InstalledPackageRun::s_world = nullptr;
// Starts at -1 so that a run which never happened cannot pass the success check.
int InstalledPackageRun::s_result = -1;

TEST_F(InstalledPackageRun, SucceedsWithoutMessages) {
    EXPECT_EQ(s_result, 0);
    EXPECT_TRUE(s_world->Alerts().empty());
}

TEST_F(InstalledPackageRun, RunsTheCommandSequence) {
    const std::vector<std::string>& journal = s_world->journal;
    // Takes the first seven journal entries: the timer is raised and the link opened before the
    // untransacted 0A write and the 1000 ms pause, and the 0B, 06 and 03 exchanges follow.
    const std::vector<std::string> opening(journal.begin(), journal.begin() + 7);
    EXPECT_EQ(opening, (std::vector<std::string>{"raise timer", "open", "write 0A", "sleep 1000",
                                                 "transact 0B", "transact 06", "transact 03"}));
    const std::vector<std::string> closing(journal.end() - 3, journal.end());
    EXPECT_EQ(closing, (std::vector<std::string>{"transact 02", "close", "restore timer"}));
    // The second piece is announced exactly once, however many blocks follow it.
    EXPECT_EQ(CountOf(journal, "transact 04"), 1u);

    // The very first frame sent is a plain write rather than a transaction, so it gets no reply
    // handling.
    const SentFrame& begin = s_world->link.sent.front();
    EXPECT_FALSE(begin.transact);
    EXPECT_EQ(begin.pipe, 1);
    EXPECT_EQ(begin.bytes, HexBytes("55 AA 0A 00 00 00 00 00 00 00 00 00 00 00 00 09"));
}

TEST_F(InstalledPackageRun, AnnouncesFiftySixAndSixteenTwentyNineBlocks) {
    // The first piece announces 0x0038 = 56 blocks (ceil(241324 / 4352)), and the second announces
    // 0x065D = 1629 blocks (ceil(6671988 / 4096)).
    EXPECT_EQ(Command(s_world->link, 0x03),
              HexBytes("55 AA 03 00 38 00 00 00 00 00 00 00 00 00 00 3A"));
    EXPECT_EQ(Command(s_world->link, 0x04),
              HexBytes("55 AA 04 06 5D 00 00 00 00 00 00 00 00 00 00 66"));
}

TEST_F(InstalledPackageRun, NumbersTheBlocksOfEachPieceFromZero) {
    const auto headers = Headers(s_world->link);
    // Stops here if the counts differ, because the index arithmetic below assumes 56 + 1629
    // headers.
    ASSERT_EQ(headers.size(), 56u + 1629u);
    EXPECT_EQ(headers[0], HexBytes("55 AA 01 11 00 00 00 00 00 00 00 00 00 00 00 11"));
    // The last block of the first piece is number 0x37 = 55 and holds 241324 - 55 * 4352 = 1964 =
    // 0x07AC bytes.
    EXPECT_EQ(headers[55], HexBytes("55 AA 01 07 AC 00 37 00 00 00 00 00 00 00 00 EA"));
    for (std::size_t i = 0; i < headers.size(); ++i) {
        const bool first = i < 56;
        // Numbering restarts at zero for the second piece, so header 56 carries block number 0.
        EXPECT_EQ(BlockNumber(headers[i]), static_cast<int>(first ? i : i - 56)) << i;
        const int fullLength = first ? 4352 : 4096;
        // Only the final block of each piece may be short, so its length is checked separately
        // (1964 in the literal above, 3700 below).
        const bool last = i == 55 || i == headers.size() - 1;
        if (!last) {
            EXPECT_EQ(BlockLength(headers[i]), fullLength) << i;
        }
    }
    EXPECT_EQ(BlockLength(headers.back()), 3700);
}

TEST_F(InstalledPackageRun, DataFramesCarryThePiecesAtFullSize) {
    std::vector<std::uint8_t> received;
    int lastLength = 0;
    // Walks the frames in the order sent. Each pipe 1 header sets the payload length for the pipe
    // 3 data frame that follows it.
    for (const SentFrame& frame : s_world->link.Transacted()) {
        if (frame.pipe == 1) {
            if (frame.bytes[2] == 0x01)
                lastLength = BlockLength(frame.bytes);
            continue;
        }
        ASSERT_EQ(frame.pipe, 3);
        const bool first = received.size() < kFirst;
        // A data frame is the 4-byte prefix plus a full-size block, 4352 + 4 or 4096 + 4, even
        // when the block is short. The remainder is padding.
        ASSERT_EQ(frame.bytes.size(), first ? 4360u : 4104u);
        ASSERT_EQ(std::vector<std::uint8_t>(frame.bytes.begin(), frame.bytes.begin() + 4),
                  HexBytes("55 AA 55 AA"));
        received.insert(received.end(), frame.bytes.begin() + 4,
                        frame.bytes.begin() + 4 + lastLength);
        // Padding past the real payload must be all zero, for example 4096 - 3700 = 396 zero bytes
        // in the last frame.
        ASSERT_TRUE(std::all_of(frame.bytes.begin() + 4 + lastLength, frame.bytes.end(),
                                [](std::uint8_t byte) { return byte == 0; }));
    }
    // The payloads reassembled in order must equal the whole package byte for byte.
    EXPECT_TRUE(received == *s_package);
}

TEST_F(InstalledPackageRun, ReportsEachWholePercentageOnce) {
    const std::vector<RowUpdate>& updates = s_world->progress.updates;
    // Progress comes as pairs: a mark on the row with text 0, then a status text with the same
    // percent.
    ASSERT_GE(updates.size(), 2u);
    EXPECT_EQ(updates[0].percent, 0);
    // The first status says the transfer is starting, and every later status reports progress.
    EXPECT_EQ(updates[1].text, kTextTransferStarting);
    EXPECT_EQ(updates[1].percent, 0);

    // Every progress mark is followed by its "%d%% / %s" status.
    for (std::size_t i = 0; i < updates.size(); i += 2) {
        EXPECT_EQ(updates[i].row, 7);
        EXPECT_EQ(updates[i].text, 0);
        EXPECT_EQ(updates[i + 1].percent, updates[i].percent);
        EXPECT_EQ(updates[i + 1].text, i == 0 ? kTextTransferStarting : kTextTransferProgress);
    }

    // 0 repeats for every block until the first whole percent; after that
    // each percentage comes once, and they run up to 99.
    std::vector<int> percentages = s_world->progress.Percentages();
    // Drops the leading zeros, which repeat once per block while the total is still below 1 %.
    const auto firstNonZero = std::ranges::find_if(percentages, [](int p) { return p != 0; });
    const std::vector<int> rising(firstNonZero, percentages.end());
    // Expects 1, 2, ..., 99 exactly once each, so 100 is never reported through these updates.
    std::vector<int> expected(99);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(rising, expected);
    // Blocks 0 to 15 are below 1 %: 4352 * 16 * 100 / 6913568 = 1.007.
    EXPECT_EQ(firstNonZero - percentages.begin(), 1 + 16);
}

// Expected block lengths per piece for the given sizes. An empty list means the piece announces
// zero blocks and sends no header.
struct PieceCase {
    std::size_t first;
    std::size_t second;
    std::vector<int> firstBlocks; // lengths
    std::vector<int> secondBlocks;
};

class PieceSplit : public testing::TestWithParam<PieceCase> {};

TEST_P(PieceSplit, SendsExactlyTheAnnouncedBlocks) {
    const PieceCase& c = GetParam();
    const std::vector<std::uint8_t> package = TwoPieces(c.first, c.second);
    FakeTransferWorld world;
    // Row 0 is passed because only the frames are checked here.
    ASSERT_EQ(WritePackage(world.services, package.data(), c.first, c.second, 0), 0);

    const std::vector<std::uint8_t> announceFirst = Command(world.link, 0x03);
    const std::vector<std::uint8_t> announceSecond = Command(world.link, 0x04);
    EXPECT_EQ(BlockLength(announceFirst), static_cast<int>(c.firstBlocks.size()));
    EXPECT_EQ(BlockLength(announceSecond), static_cast<int>(c.secondBlocks.size()));

    std::vector<int> lengths;
    for (const auto& header : Headers(world.link))
        lengths.push_back(BlockLength(header));
    std::vector<int> expected = c.firstBlocks;
    expected.insert(expected.end(), c.secondBlocks.begin(), c.secondBlocks.end());
    EXPECT_EQ(lengths, expected);
}

// Boundary sizes: an exact multiple (8704 = 2 * 4352) gives no empty trailing block, one byte over
// a block size gives a 1-byte block, and zero-length pieces give no blocks at all.
INSTANTIATE_TEST_SUITE_P(Pieces, PieceSplit,
                         testing::Values(PieceCase{8704, 0, {4352, 4352}, {}},
                                         PieceCase{1, 4097, {1}, {4096, 1}},
                                         PieceCase{0, 4096, {}, {4096}},
                                         PieceCase{4353, 8192, {4352, 1}, {4096, 4096}},
                                         PieceCase{0, 0, {}, {}}));

// Transact calls of a run with pieces of 5000 and 100 bytes:
// 0 = 0x0B, 1 = 0x06, 2 = 0x03, 3 = first header, 4 = its data frame.
constexpr int kPrepare = 0;
// Positions in link.Transacted() for the run with pieces of 5000 and 100 bytes.
constexpr int kIdentify = 1;
constexpr int kAnnounce = 2;
constexpr int kFirstHeader = 3;
constexpr int kFirstData = 4;

// One scripted reply scenario. `from` is the transact call from which `replies` are used, `result`
// and `alerts` are what WritePackage must produce, and `sendsOfFrame` counts the original send
// plus the resends.
struct ReplyCase {
    const char* name;
    int from;
    std::vector<ScriptedReply> replies;
    int result;
    std::vector<std::string> alerts;
    std::size_t sendsOfFrame; // how often the frame at `from` went out
};

class ReplyHandling : public testing::TestWithParam<ReplyCase> {};

TEST_P(ReplyHandling, AcceptsResendsOrGivesUp) {
    const ReplyCase& c = GetParam();
    const std::vector<std::uint8_t> package = TwoPieces(5000, 100);
    FakeTransferWorld world;
    // Replies are served in order starting at call `from`. Calls outside the script get the fake's
    // default answer.
    world.link.ReplyFrom(c.from, c.replies);

    EXPECT_EQ(WritePackage(world.services, package.data(), 5000, 100, 0), c.result);
    EXPECT_EQ(world.Alerts(), c.alerts);
    // Whatever the outcome, the link must be closed at the end.
    EXPECT_FALSE(world.link.open);

    const std::vector<SentFrame> frames = world.link.Transacted();
    ASSERT_GT(frames.size(), static_cast<std::size_t>(c.from));
    // Counts the frames identical to the one at `from`. This works because each scripted frame
    // occurs only once in an undisturbed run, so matches are resends.
    const std::size_t sends = std::ranges::count_if(
        frames, [&](const SentFrame& f) { return f.bytes == frames[c.from].bytes; });
    EXPECT_EQ(sends, c.sendsOfFrame);
    // Each resend waits 250 ms first.
    EXPECT_EQ(CountOf(world.journal, "sleep 250"), c.sendsOfFrame - 1);
    if (c.result != 0) { // nothing goes out after the frame that failed
        // On failure, the last frame sent is the failing one, which shows that the transfer stops
        // instead of moving on.
        EXPECT_EQ(frames.back().bytes, frames[c.from].bytes);
    }

    // Every failure but a broken link marks the row failed before it tells why.
    const bool toldWhy = !c.alerts.empty() && c.alerts[0] != "alert 43";
    EXPECT_EQ(CountOf(world.journal, "status 41"), toldWhy ? 1u : 0u);
}

// A read that returns 0 bytes, which counts as no answer (alert 57).
const ScriptedReply kNoAnswer{0, {}};
// A read that returns -1, which counts as a link failure (alert 43).
const ScriptedReply kReadFailed{-1, {}};

INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyHandling,
    testing::Values(
        ReplyCase{"PlainAcceptOfHeader", kFirstHeader, {ReplyCode(0x05)}, 0, {}, 1},
        ReplyCase{"BusyThreeTimes", kFirstHeader, {Busy(5), Busy(5), Busy(5)}, 0, {}, 4},
        ReplyCase{"BusyFourTimes",
                  kFirstHeader,
                  {Busy(5), Busy(3), Busy(8), Busy(5)},
                  -1,
                  {"refusal 5"},
                  4},
        ReplyCase{"RefusedDetail1", kFirstHeader, {ReplyCode(0x08, 1)}, -1, {"refusal 1"}, 1},
        ReplyCase{"BusyThenRefusedDetail2", kFirstHeader, {Busy(8), ReplyCode(0x08, 2)}, -1, {"refusal 2"}, 2},
        ReplyCase{"BusyThenUnknownDetail", kPrepare, {Busy(4), ReplyCode(0x08, 9)}, -1, {"refusal 9"}, 2},
        ReplyCase{"EchoToDataFrame", kFirstData, {ReplyCode(0x81)}, -1, {"refusal 0"}, 1},
        ReplyCase{"PlainAcceptOfData", kFirstData, {ReplyCode(0x05)}, 0, {}, 1},
        ReplyCase{"EchoOfAnotherCommand", kIdentify, {ReplyCode(0x8B)}, -1, {"refusal 0"}, 1},
        ReplyCase{"ReadFailed", kAnnounce, {kReadFailed}, -1, {"alert 43"}, 1},
        ReplyCase{"NoAnswer", kPrepare, {kNoAnswer}, -1, {"alert 57"}, 1},
        ReplyCase{"NoAnswerAfterThreeBusy",
                  kFirstData,
                  {Busy(6), Busy(6), Busy(6), kNoAnswer},
                  -1,
                  {"alert 57"},
                  4}),
    [](const testing::TestParamInfo<ReplyCase>& info) { return info.param.name; });

// Checks the order of the failure path: the link is closed before the status and the refusal are
// reported, and the timer is restored last.
TEST(Exchange, RefusedFourTimesClosesReportsThenTells) {
    const std::vector<std::uint8_t> package = TwoPieces(10, 10);
    FakeTransferWorld world;
    world.link.ReplyFrom(kPrepare, {Busy(5), Busy(5), Busy(5), Busy(5)});
    ASSERT_EQ(WritePackage(world.services, package.data(), 10, 10, 3), -1);
    const std::vector<std::string> ending(world.journal.end() - 5, world.journal.end());
    EXPECT_EQ(ending, (std::vector<std::string>{"transact 0B", "close", "status 41", "refusal 5",
                                                "restore timer"}));
    // The final progress update still goes to the row passed in (3).
    EXPECT_EQ(world.progress.updates.back().row, 3);
}

TEST(WritePackage, MissingLinkSendsNothing) {
    const std::vector<std::uint8_t> package = TwoPieces(10, 10);
    FakeTransferWorld world;
    // When the link cannot open, there is one alert, nothing is sent and no progress is reported.
    world.link.openResult = false;
    EXPECT_EQ(WritePackage(world.services, package.data(), 10, 10, 0), -1);
    EXPECT_EQ(world.Alerts(), std::vector<std::string>{"alert 42"});
    EXPECT_TRUE(world.link.sent.empty());
    EXPECT_TRUE(world.progress.updates.empty());
}

// If the untransacted opening write fails, no exchange follows; the link is closed and the timer
// is restored as the last journal step.
TEST(WritePackage, FailedFirstWriteStopsBeforeAnyExchange) {
    const std::vector<std::uint8_t> package = TwoPieces(10, 10);
    FakeTransferWorld world;
    world.link.beginWriteResult = -1;
    EXPECT_EQ(WritePackage(world.services, package.data(), 10, 10, 0), -1);
    EXPECT_EQ(world.Alerts(), std::vector<std::string>{"alert 43"});
    EXPECT_EQ(world.link.sent.size(), 1u);
    EXPECT_FALSE(world.link.open);
    EXPECT_EQ(world.journal.back(), "restore timer");
}

} // namespace
