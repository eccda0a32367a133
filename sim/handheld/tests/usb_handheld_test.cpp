/*
 * Drives CUsbHandheld directly, frame by frame, and checks its replies for identification, whole
 * transfers of two pieces of various sizes, refusal of out-of-order or malformed frames, and each
 * kind of configured fault. Send writes one frame and reduces the reply to its code and detail
 * bytes. Transfer and StartedTransfer build on Send to walk the command sequence 0A, 0B, 06, 03
 * with its blocks, 04 with its blocks, then 02. A reply waits until it is taken, so every helper
 * takes it straight after each write, which keeps answers lined up with frames.
 */
#include "usb_handheld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "device/model.h"
#include "handheld_test_frames.h"

namespace {

// Command frames go on pipe 1 and block payloads on pipe 3; the handheld treats any other pipe as
// a bad frame.
constexpr int kCommandPipe = 1;
constexpr int kDataPipe = 3;

// Sends a frame and returns the reply code (0 when none came) and detail.
struct Answer {
    // Bytes 2 and 3 of the reply; the defaulted equality lets EXPECT_EQ compare whole answers.
    int code;
    int detail;
    bool operator==(const Answer&) const = default;
};

// Lets gtest print a failing Answer in hex, the way codes are written in these tests.
void PrintTo(const Answer& answer, std::ostream* out) {
    *out << std::hex << "{" << answer.code << ", " << answer.detail << "}";
}

// What Send returns when TakeReply yields nothing.
constexpr Answer kSilence{0, 0};

Answer Send(CUsbHandheld& handheld, const std::vector<std::uint8_t>& frame,
            int pipe = kCommandPipe) {
    // Write returns false only when a drop fault unplugs the handheld, and no test that uses Send
    // sets one.
    EXPECT_TRUE(handheld.Write(pipe, frame.data(), frame.size()));
    const std::optional<std::vector<std::uint8_t>> reply = handheld.TakeReply();
    if (!reply)
        return kSilence;
    // Guards the two reads below, since an identification fault can resize a reply to any length.
    EXPECT_GE(reply->size(), 4u);
    return {(*reply)[2], (*reply)[3]};
}

// Walks a whole transfer of the two pieces and returns every answer.
std::vector<Answer> Transfer(CUsbHandheld& handheld, const std::vector<std::uint8_t>& first,
                             const std::vector<std::uint8_t>& second) {
    std::vector<Answer> answers;
    // 0A brings no reply, so the first answer is silence; 0B and 06 must follow before the first
    // piece is announced.
    answers.push_back(Send(handheld, Command(0x0A)));
    answers.push_back(Send(handheld, Command(0x0B)));
    answers.push_back(Send(handheld, Command(0x06)));
    const auto piece = [&](const std::vector<std::uint8_t>& bytes, std::uint8_t announce,
                           std::size_t blockSize) {
        // Rounds up: 5000 bytes at 4352 per block gives 2 blocks, and 0 bytes gives 0, so only the
        // announcement is sent.
        const std::size_t count = (bytes.size() + blockSize - 1) / blockSize;
        answers.push_back(Send(handheld, Command(announce, static_cast<int>(count))));
        for (std::size_t i = 0; i < count; ++i) {
            // Every block is full except the last; for 5000 bytes, block 1 has length 5000 - 4352
            // = 648.
            const std::size_t length = std::min(blockSize, bytes.size() - i * blockSize);
            const std::vector<std::uint8_t> block(bytes.begin() + i * blockSize,
                                                  bytes.begin() + i * blockSize + length);
            // The header names the block's length and index, and the data frame that follows pads
            // the block out to the full block size.
            answers.push_back(
                Send(handheld, Command(0x01, static_cast<int>(length), static_cast<int>(i))));
            answers.push_back(Send(handheld, DataFrame(block, blockSize), kDataPipe));
        }
    };
    // The first piece uses 4352-byte blocks and the second 4096, the same sizes the handheld
    // checks against.
    piece(first, 0x03, 4352);
    piece(second, 0x04, 4096);
    answers.push_back(Send(handheld, Command(0x02)));
    return answers;
}

// An identification outside a transfer still gets the full 16-byte reply: code 0x86, the model
// code from byte 3, and a checksum over the first 15 bytes.
TEST(UsbHandheld, IdentifiesWithTheModelCode) {
    CUsbHandheld handheld;
    const std::vector<std::uint8_t> frame = Command(0x06);
    ASSERT_TRUE(handheld.Write(kCommandPipe, frame.data(), frame.size()));
    const std::optional<std::vector<std::uint8_t>> reply = handheld.TakeReply();
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->size(), 16u);
    EXPECT_EQ((*reply)[2], 0x86);
    EXPECT_EQ(std::memcmp(reply->data() + 3, kZp75ModelCode, 5), 0);
    unsigned sum = 0;
    for (int i = 0; i < 15; ++i)
        sum += (*reply)[i];
    EXPECT_EQ((*reply)[15], sum & 0xFF);
    EXPECT_FALSE(handheld.TakeReply()); // handed out once
}

// Lengths one short and one long of 16: the 15-byte reply loses its checksum byte, the 17-byte one
// gains a trailing zero, and the text still starts at byte 3.
TEST(UsbHandheld, IdentificationFaultsChangeTextOrLength) {
    for (const int length : {15, 17}) {
        HandheldFaults faults;
        faults.identificationText = "99999XYZ";
        faults.identificationLength = length;
        CUsbHandheld handheld(faults);
        const std::vector<std::uint8_t> frame = Command(0x06);
        handheld.Write(kCommandPipe, frame.data(), frame.size());
        const std::vector<std::uint8_t> reply = handheld.TakeReply().value();
        EXPECT_EQ(reply.size(), static_cast<std::size_t>(length));
        EXPECT_EQ(std::memcmp(reply.data() + 3, "99999XYZ", 8), 0);
    }
}

// Sizes in bytes of the two pieces sent by one whole transfer.
struct TransferCase {
    std::size_t first;
    std::size_t second;
};

class WholeTransfer : public testing::TestWithParam<TransferCase> {};

// Every frame after the unanswered 0A must be accepted: data frames answer 0x05 and commands echo
// their code plus 0x80, so any refusal (code 0x08) fails the loop.
TEST_P(WholeTransfer, AcceptsEveryFrameAndKeepsThePieces) {
    const std::vector<std::uint8_t> first = Bytes(GetParam().first, 1);
    const std::vector<std::uint8_t> second = Bytes(GetParam().second, 2);
    CUsbHandheld handheld;
    int finished = 0;
    // Counts calls so the test can check that the finish callback runs exactly once.
    handheld.onFinished = [&](const ReceivedPackage&) { ++finished; };

    const std::vector<Answer> answers = Transfer(handheld, first, second);
    EXPECT_EQ(answers[0], kSilence); // 0x0A is not answered
    for (std::size_t i = 1; i < answers.size(); ++i)
        EXPECT_TRUE(answers[i].code == 0x05 || answers[i].code >= 0x81) << i;
    EXPECT_EQ(answers.back(), (Answer{0x82, 0}));
    EXPECT_EQ(finished, 1);
    ASSERT_TRUE(handheld.LastReceived());
    EXPECT_TRUE(handheld.LastReceived()->first == first);
    EXPECT_TRUE(handheld.LastReceived()->second == second);
}

// 8704 is exactly two full first blocks and 4353 is two blocks with a one-byte last. 1 and 4096
// are a single short block and a single full one, and 0 and 0 skip both block phases.
INSTANTIATE_TEST_SUITE_P(Sizes, WholeTransfer,
                         testing::Values(TransferCase{8704, 5000}, TransferCase{1, 4096},
                                         TransferCase{0, 0}, TransferCase{4353, 1}));

// Steps into a transfer up to the first block header of the first piece.
void StartedTransfer(CUsbHandheld& handheld, int blocks = 2) {
    // Send takes and discards each reply, and the block count given to 03 decides which block
    // header counts as the last.
    Send(handheld, Command(0x0A));
    Send(handheld, Command(0x0B));
    Send(handheld, Command(0x06));
    Send(handheld, Command(0x03, blocks));
}

// One frame sent right after StartedTransfer with two blocks announced, together with the code and
// detail expected back.
struct RefusalCase {
    const char* name;
    std::vector<std::uint8_t> frame;
    int pipe;
    Answer answer;
};

class RefusedFrame : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusedFrame, IsRefusedWithItsDetail) {
    CUsbHandheld handheld;
    StartedTransfer(handheld);
    EXPECT_EQ(Send(handheld, GetParam().frame, GetParam().pipe), GetParam().answer);
}

// The frame is taken by value, so each case edits its own copy.
std::vector<std::uint8_t> WithByte(std::vector<std::uint8_t> frame, std::size_t at,
                                   std::uint8_t value) {
    frame[at] = value;
    return frame;
}

std::vector<std::uint8_t> WithoutLastByte(std::vector<std::uint8_t> frame) {
    frame.pop_back();
    return frame;
}

// Detail 2 marks a well-formed frame that is out of order and detail 1 a malformed one. A bad
// checksum, a 15-byte command or an unknown pipe never gets a kind, and the other 01 cases break
// the header rules for block 0 of 2.
INSTANTIATE_TEST_SUITE_P(
    Frames, RefusedFrame,
    testing::Values(
        RefusalCase{"DataBeforeHeader", DataFrame(Bytes(4352, 0), 4352), kDataPipe, {0x08, 2}},
        RefusalCase{"SecondAnnouncementTooEarly", Command(0x04, 1), kCommandPipe, {0x08, 2}},
        RefusalCase{"FinishTooEarly", Command(0x02), kCommandPipe, {0x08, 2}},
        RefusalCase{"BlockOutOfNumber", Command(0x01, 4352, 1), kCommandPipe, {0x08, 1}},
        RefusalCase{"ShortBlockThatIsNotLast", Command(0x01, 100, 0), kCommandPipe, {0x08, 1}},
        RefusalCase{"BlockLongerThanItsSize", Command(0x01, 4353, 0), kCommandPipe, {0x08, 1}},
        RefusalCase{
            "BadChecksum", WithByte(Command(0x01, 4352, 0), 15, 0), kCommandPipe, {0x08, 1}},
        RefusalCase{
            "ShortCommandFrame", WithoutLastByte(Command(0x01, 4352, 0)), kCommandPipe, {0x08, 1}},
        RefusalCase{"UnknownPipe", Command(0x01, 4352, 0), 2, {0x08, 1}}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// Each bad frame is refused while the block header stays in force, so the good frame that follows
// is still accepted as block 0.
TEST(UsbHandheld, ChecksTheDataFrameLayout) {
    // One block of 4000 bytes, so the frame carries 352 bytes of zero tail.
    const std::vector<std::uint8_t> frame = DataFrame(Bytes(4000, 3), 4352);
    // The three bad frames are one byte short, a broken mark byte, and a nonzero first byte of the
    // zero tail.
    const std::vector<std::uint8_t> badFrames[] = {WithoutLastByte(frame), WithByte(frame, 2, 0),
                                                   WithByte(frame, 4 + 4000, 1)};
    for (const std::vector<std::uint8_t>& bad : badFrames) {
        CUsbHandheld handheld;
        // Only one block is announced, so a 4000-byte block is the last one and may be shorter
        // than 4352.
        StartedTransfer(handheld, 1);
        ASSERT_EQ(Send(handheld, Command(0x01, 4000, 0)), (Answer{0x81, 0}));
        EXPECT_EQ(Send(handheld, bad, kDataPipe), (Answer{0x08, 1}));
        EXPECT_EQ(Send(handheld, frame, kDataPipe), (Answer{0x05, 0}));
    }
}

// A 06 during the block phase counts as an identification, not a transfer step. It is answered
// with 0x86 and the first text byte as detail, and the handheld still expects block 0's header.
TEST(UsbHandheld, IdentificationDuringATransferLeavesItAlone) {
    CUsbHandheld handheld;
    StartedTransfer(handheld);
    EXPECT_EQ(Send(handheld, Command(0x06)), (Answer{0x86, '7'}));
    EXPECT_EQ(Send(handheld, Command(0x01, 4352, 0)), (Answer{0x81, 0}));
}

// Leaves a transfer stalled after block 0's header, then runs a whole new one. Its 0A discards the
// half-received state, and the empty second piece skips the second block phase.
TEST(UsbHandheld, FirstFrameRestartsAnInterruptedTransfer) {
    CUsbHandheld handheld;
    StartedTransfer(handheld);
    Send(handheld, Command(0x01, 4352, 0));
    const std::vector<std::uint8_t> first = Bytes(10, 4);
    Transfer(handheld, first, {});
    ASSERT_TRUE(handheld.LastReceived());
    EXPECT_TRUE(handheld.LastReceived()->first == first);
}

// Selector 01@1 is the header of block 1, because occurrences count only accepted 01 frames. A
// busy frame is not accepted, so the same occurrence keeps matching until its two tries with
// detail 6 run out.
TEST(UsbHandheldFaults, BusyThenAccepted) {
    HandheldFaults faults;
    faults.busy.push_back({*ParseFrameSelector("01@1"), 2, 6});
    CUsbHandheld handheld(faults);
    StartedTransfer(handheld);
    Send(handheld, Command(0x01, 4352, 0));
    Send(handheld, DataFrame(Bytes(4352, 0), 4352), kDataPipe);
    // Block 1 is the last of the two announced, so it may be shorter than 4352.
    const std::vector<std::uint8_t> header = Command(0x01, 648, 1);
    EXPECT_EQ(Send(handheld, header), (Answer{0x08, 6}));
    EXPECT_EQ(Send(handheld, header), (Answer{0x08, 6}));
    EXPECT_EQ(Send(handheld, header), (Answer{0x81, 0}));
}

// The refusal is spent on first use, so the repeated 0B is accepted with the echo 0x8B; the
// selector "0b" matches the kind 0B.
TEST(UsbHandheldFaults, RefusesOnceWithTheDetail) {
    HandheldFaults faults;
    faults.refusals.push_back({*ParseFrameSelector("0b"), 2});
    CUsbHandheld handheld(faults);
    Send(handheld, Command(0x0A));
    EXPECT_EQ(Send(handheld, Command(0x0B)), (Answer{0x08, 2}));
    EXPECT_EQ(Send(handheld, Command(0x0B)), (Answer{0x8B, 0}));
}

// An unanswered frame is never counted as accepted, so the silence matches the same 03 again. The
// next 0A spends the silence, and the new transfer passes.
TEST(UsbHandheldFaults, SilenceLastsItsTransfer) {
    HandheldFaults faults;
    faults.silences.push_back(*ParseFrameSelector("03"));
    CUsbHandheld handheld(faults);
    StartedTransfer(handheld);
    EXPECT_EQ(Send(handheld, Command(0x03, 2)), kSilence);
    EXPECT_EQ(Send(handheld, Command(0x03, 2)), kSilence);
    StartedTransfer(handheld);
    EXPECT_EQ(Send(handheld, Command(0x01, 4352, 0)), (Answer{0x81, 0}));
}

// Identification silences are never spent, so every 06 outside the Identify step goes unanswered.
TEST(UsbHandheldFaults, SilentIdentification) {
    HandheldFaults faults;
    faults.silences.push_back(*ParseFrameSelector("id"));
    CUsbHandheld handheld(faults);
    EXPECT_EQ(Send(handheld, Command(0x06)), kSilence);
    EXPECT_EQ(Send(handheld, Command(0x06)), kSilence);
}

// The identification before 0A is outside a transfer and is not counted. 0A is frame 1 and 0B
// frame 2, so the third frame, 06, unplugs the handheld and leaves no reply.
TEST(UsbHandheldFaults, DropsAfterTheChosenFrameOfATransfer) {
    HandheldFaults faults;
    faults.dropAfterFrames = 3;
    CUsbHandheld handheld(faults);
    const std::vector<std::uint8_t> identify = Command(0x06);
    EXPECT_TRUE(handheld.Write(kCommandPipe, identify.data(), identify.size()));
    const std::vector<std::uint8_t> frames[] = {Command(0x0A), Command(0x0B), Command(0x06)};
    EXPECT_TRUE(handheld.Write(kCommandPipe, frames[0].data(), 16));
    EXPECT_TRUE(handheld.Write(kCommandPipe, frames[1].data(), 16));
    EXPECT_FALSE(handheld.Write(kCommandPipe, frames[2].data(), 16));
    EXPECT_FALSE(handheld.TakeReply());
}

// Holding is only reported through HoldsReply; the reply can still be taken, which the lambda
// checks after each frame.
TEST(UsbHandheldFaults, HoldsRepliesFromTheFrameWhileTheFileExists) {
    // The hold lasts only while this marker file exists.
    const std::filesystem::path file = std::filesystem::path(OVALO_BINARY_DIR) / "handheld_hold";
    std::ofstream{file}.put('x');
    HandheldFaults faults;
    faults.hold = HoldFault{*ParseFrameSelector("01@1"), file};
    CUsbHandheld handheld(faults);
    const auto held = [&](const std::vector<std::uint8_t>& frame, int pipe = kCommandPipe) {
        EXPECT_TRUE(handheld.Write(pipe, frame.data(), frame.size()));
        const bool holds = handheld.HoldsReply();
        EXPECT_TRUE(handheld.TakeReply());
        return holds;
    };
    const std::vector<std::uint8_t> block = DataFrame(Bytes(4352, 0), 4352);
    StartedTransfer(handheld);
    // Occurrence 0 of 01 and occurrence 0 of data both come before the selected frame.
    EXPECT_FALSE(held(Command(0x01, 4352, 0)));
    EXPECT_FALSE(held(block, kDataPipe));
    // The second 01 frame reaches the hold, and every later frame of the transfer stays held while
    // the file exists.
    EXPECT_TRUE(held(Command(0x01, 4352, 1)));
    EXPECT_TRUE(held(block, kDataPipe));
    std::filesystem::remove(file);
    // Once the file is gone, HoldsReply turns false even though the hold was reached.
    EXPECT_FALSE(held(Command(0x04, 0)));

    std::ofstream{file}.put('x');
    StartedTransfer(handheld); // the next transfer has not reached the frame yet
    EXPECT_FALSE(held(Command(0x01, 4352, 0)));
    std::filesystem::remove(file);
}

// A selector is a kind, optionally followed by @ and a non-negative occurrence; hex kinds are
// upper-cased to match the handheld's kind names.
TEST(FrameSelector, ParsesKindAndOccurrence) {
    EXPECT_EQ(ParseFrameSelector("01@12"), (FrameSelector{"01", 12}));
    EXPECT_EQ(ParseFrameSelector("data"), (FrameSelector{"data", 0}));
    EXPECT_EQ(ParseFrameSelector("0a"), (FrameSelector{"0A", 0}));
    // Rejected inputs are empty text, a kind the handheld never receives, a missing, non-numeric
    // or negative occurrence, and text trailing the occurrence.
    for (const char* bad : {"", "05", "01@", "01@x", "01@-1", "id@1x"})
        EXPECT_FALSE(ParseFrameSelector(bad)) << bad;
}

} // namespace
