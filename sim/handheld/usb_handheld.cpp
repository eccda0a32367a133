/*
 * Simulates the handheld end of a framed transfer protocol. Each written frame gets a kind and is
 * checked against the step the transfer has reached. It may then be turned into a configured
 * fault; otherwise it is accepted, which moves the step on and leaves one reply for TakeReply to
 * hand out once. The step, the block counters and the piece being received describe where a
 * transfer stands, and the first frame, 0A, resets them. Per-kind accepted counts give each frame
 * its occurrence number for fault selectors, so a refused, busied or silenced frame keeps the same
 * occurrence when it comes again.
 */
#include "usb_handheld.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "device/model.h"

namespace {

constexpr int kCommandPipe = 1;
constexpr int kDataPipe = 3;
// A command frame has two header bytes, the code at byte 2, parameters at bytes 3 to 14 and the
// checksum at byte 15.
constexpr std::size_t kFrameSize = 16;
constexpr std::size_t kFirstBlockSize = 4352;
constexpr std::size_t kSecondBlockSize = 4096;
constexpr std::size_t kDataMarkSize = 4;
// A data frame is the 4-byte mark, then the block padded to its full size, then four more bytes;
// everything after the data must be zero.
constexpr std::size_t kDataFrameOverhead = 8;
constexpr std::size_t kIdentificationTextSize = 12;
constexpr std::uint8_t kAccepted = 0x05;
constexpr std::uint8_t kBusyOrRefused = 0x08;
constexpr std::uint8_t kEcho = 0x80;

// Low byte of the sum of bytes 0 to 14; the checksum byte itself is left out.
std::uint8_t Checksum(const std::uint8_t* frame) {
    unsigned sum = 0;
    for (std::size_t i = 0; i + 1 < kFrameSize; ++i)
        sum += frame[i];
    return static_cast<std::uint8_t>(sum);
}

// Big-endian: bytes 0x11 0x00 at the offset give 4352.
int Get16(const std::uint8_t* frame, int offset) {
    return frame[offset] << 8 | frame[offset + 1];
}

// Parameter bytes from `first` to 14 that the command does not use are zero.
bool UnusedZero(const std::uint8_t* frame, std::size_t first) {
    return std::all_of(frame + first, frame + kFrameSize - 1,
                       [](std::uint8_t b) { return b == 0; });
}

// Two upper-case hex digits, so kinds read 0A, 0B and so on.
std::string Hex(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", value);
    return text;
}

} // namespace

// One flag or counter per configured fault, indexed in step with the fault lists.
CUsbHandheld::CUsbHandheld(HandheldFaults faults)
    : m_faults(std::move(faults)), m_refusalSpent(m_faults.refusals.size(), false),
      m_silenceFired(m_faults.silences.size(), false),
      m_silenceSpent(m_faults.silences.size(), false) {
    for (const BusyFault& busy : m_faults.busy)
        m_busyLeft.push_back(busy.times);
}

bool CUsbHandheld::Write(int pipe, const std::uint8_t* bytes, std::size_t length) {
    // Any reply left from an earlier frame is dropped, so a frame that produces none leaves
    // TakeReply empty.
    m_reply.reset();
    const std::optional<std::string> kind = KindOf(pipe, bytes, length);
    if (!kind) {
        Log("frame on pipe " + std::to_string(pipe) + ", " + std::to_string(length) +
            " bytes: bad frame");
        Reply(kBusyOrRefused, kDetailBadFrame);
        return true;
    }
    // 0A resets the transfer before counting, and other frames count only inside a transfer, so
    // the first frame of a transfer is frame 1.
    if (*kind == "0A")
        BeginTransfer();
    else if (InTransfer())
        ++m_transferFrames;

    // Identifications use their own counter. Other kinds use the count of accepted frames of that
    // kind, and operator[] inserts 0 for a kind not seen yet.
    const FrameSelector frame{*kind, *kind == "id" ? m_identifications : m_accepted[*kind]};
    const std::string name = frame.kind + "@" + std::to_string(frame.occurrence);
    // Once reached, the hold stays on until the next 0A clears it.
    if (m_faults.hold && InTransfer() && frame == m_faults.hold->from)
        m_holdReached = true;
    // The drop is checked before the frame is validated and fires only once. Returning false tells
    // the caller the cable went, and no reply is left.
    if (m_faults.dropAfterFrames > 0 && !m_unplugged && InTransfer() &&
        m_transferFrames >= m_faults.dropAfterFrames) {
        m_unplugged = true;
        Log(name + ": unplugged");
        return false;
    }
    // Validation comes before faults, so an invalid frame is refused even when a fault selects it.
    if (const std::optional<std::uint8_t> refusal = Check(*kind, bytes, length)) {
        Log(name + ": refused, detail " + std::to_string(*refusal));
        Reply(kBusyOrRefused, *refusal);
        return true;
    }
    if (ApplyFault(frame)) {
        Log(name + (m_reply ? ": fault reply " + Hex((*m_reply)[2]) + " " + Hex((*m_reply)[3])
                            : std::string(": silent")));
        return true;
    }
    Accept(*kind, bytes);
    Log(name + ": accepted" + (m_reply ? ", reply " + Hex((*m_reply)[2]) : std::string()));
    return true;
}

// Moving out of an optional leaves it engaged with a moved-from value, hence the reset, so the
// same reply is never handed out twice.
std::optional<std::vector<std::uint8_t>> CUsbHandheld::TakeReply() {
    std::optional<std::vector<std::uint8_t>> reply = std::move(m_reply);
    m_reply.reset();
    return reply;
}

bool CUsbHandheld::HoldsReply() const {
    std::error_code error;
    // m_holdReached is only set when a hold is configured, which keeps the dereference valid. A
    // filesystem error counts as the file being absent.
    return m_reply && m_holdReached && std::filesystem::exists(m_faults.hold->whileFile, error);
}

std::optional<std::string> CUsbHandheld::KindOf(int pipe, const std::uint8_t* bytes,
                                                std::size_t length) const {
    if (pipe == kDataPipe)
        return "data";
    if (pipe != kCommandPipe || length != kFrameSize || bytes[0] != 0x55 || bytes[1] != 0xAA ||
        bytes[kFrameSize - 1] != Checksum(bytes))
        return std::nullopt;
    // A 06 outside the transfer's identify step is a separate kind, allowed at any step.
    if (bytes[2] == 0x06 && m_step != Step::Identify)
        return "id";
    return Hex(bytes[2]);
}

// The refusal detail for a frame that is out of order or malformed.
std::optional<std::uint8_t> CUsbHandheld::Check(const std::string& kind, const std::uint8_t* bytes,
                                                std::size_t length) const {
    const bool blocks = m_step == Step::FirstBlocks || m_step == Step::SecondBlocks;
    std::string expected;
    switch (m_step) {
    case Step::Idle:
        expected = "0A";
        break;
    case Step::Prepare:
        expected = "0B";
        break;
    case Step::Identify:
        expected = "06";
        break;
    case Step::AnnounceFirst:
        expected = "03";
        break;
    case Step::AnnounceSecond:
        expected = "04";
        break;
    case Step::Finish:
        expected = "02";
        break;
    case Step::FirstBlocks:
    case Step::SecondBlocks:
        // A negative m_blockLength means the next block's header is due; otherwise its data frame
        // is.
        expected = m_blockLength < 0 ? "01" : "data";
        break;
    }
    // Identification and 0A are valid at any step, as long as their unused bytes are zero.
    if (kind == "id" || kind == "0A")
        return UnusedZero(bytes, 3) ? std::nullopt : std::optional<std::uint8_t>(kDetailBadFrame);
    if (kind != expected)
        return kDetailOutOfOrder;
    if (kind == "data")
        return CheckDataFrame(bytes, length) ? std::nullopt
                                             : std::optional<std::uint8_t>(kDetailBadFrame);
    // 03 and 04 carry a 16-bit block count at bytes 3 and 4, so their zero check starts at byte 5.
    const bool valid = blocks                         ? CheckBlockHeader(bytes)
                       : kind == "03" || kind == "04" ? UnusedZero(bytes, 5)
                                                      : UnusedZero(bytes, 3);
    return valid ? std::nullopt : std::optional<std::uint8_t>(kDetailBadFrame);
}

// Blocks come numbered in order, all full but the last.
bool CUsbHandheld::CheckBlockHeader(const std::uint8_t* frame) const {
    const int length = Get16(frame, 3);
    const int number = Get16(frame, 5);
    const int full = static_cast<int>(BlockSize());
    // With 2 blocks announced for the first piece, block 0 must be 4352 long and block 1 may be 1
    // to 4352.
    const bool last = number == m_blockCount - 1;
    return UnusedZero(frame, 7) && number == m_blockIndex && length > 0 && length <= full &&
           (last || length == full);
}

// Full size, the mark, the announced data, zeros behind it.
bool CUsbHandheld::CheckDataFrame(const std::uint8_t* bytes, std::size_t length) const {
    static constexpr std::uint8_t kMark[kDataMarkSize] = {0x55, 0xAA, 0x55, 0xAA};
    // Length is checked first so the later reads stay inside the frame. For a 4000-byte block, the
    // 352 bytes behind it and the 4 trailing bytes must all be zero.
    return length == BlockSize() + kDataFrameOverhead &&
           std::equal(kMark, kMark + kDataMarkSize, bytes) &&
           std::all_of(bytes + kDataMarkSize + m_blockLength, bytes + length,
                       [](std::uint8_t b) { return b == 0; });
}

// Busy, refusal or silence for this frame, if asked for.
bool CUsbHandheld::ApplyFault(const FrameSelector& frame) {
    // Silences are tried first, then refusals, then busy. A silence is not spent here, so it
    // matches the same frame again until BeginTransfer spends it.
    for (std::size_t i = 0; i < m_faults.silences.size(); ++i) {
        if (m_faults.silences[i] == frame && !m_silenceSpent[i]) {
            m_silenceFired[i] = true;
            return true;
        }
    }
    // Each refusal fires once; each busy fault fires as many times as configured.
    for (std::size_t i = 0; i < m_faults.refusals.size(); ++i) {
        if (m_faults.refusals[i].frame == frame && !m_refusalSpent[i]) {
            m_refusalSpent[i] = true;
            Reply(kBusyOrRefused, m_faults.refusals[i].detail);
            return true;
        }
    }
    for (std::size_t i = 0; i < m_faults.busy.size(); ++i) {
        if (m_faults.busy[i].frame == frame && m_busyLeft[i] > 0) {
            --m_busyLeft[i];
            Reply(kBusyOrRefused, m_faults.busy[i].detail);
            return true;
        }
    }
    return false;
}

void CUsbHandheld::Accept(const std::string& kind, const std::uint8_t* frame) {
    if (kind == "id") {
        ++m_identifications;
        ReplyIdentification();
        return;
    }
    ++m_accepted[kind];
    // Read before the branches, but only the command kinds use it.
    const std::uint8_t code = frame[2];
    if (kind == "0A") {
        m_step = Step::Prepare; // the handheld does not answer the first frame
        return;
    }
    if (kind == "data") {
        // m_step still names the block phase here, because it moves on only after the last block.
        std::vector<std::uint8_t>& piece =
            m_step == Step::FirstBlocks ? m_receiving.first : m_receiving.second;
        piece.insert(piece.end(), frame + kDataMarkSize, frame + kDataMarkSize + m_blockLength);
        m_blockLength = -1;
        // After the last block, the step becomes the one StartPiece saved.
        if (++m_blockIndex == m_blockCount)
            m_step = m_afterBlocks;
        Reply(kAccepted);
        return;
    }
    if (kind == "0B") {
        m_step = Step::Identify;
    } else if (kind == "06") {
        m_step = Step::AnnounceFirst;
        ReplyIdentification();
        return;
    } else if (kind == "03") {
        StartPiece(static_cast<std::uint16_t>(Get16(frame, 3)), Step::FirstBlocks,
                   Step::AnnounceSecond);
    } else if (kind == "04") {
        StartPiece(static_cast<std::uint16_t>(Get16(frame, 3)), Step::SecondBlocks, Step::Finish);
    } else if (kind == "01") {
        m_blockLength = Get16(frame, 3);
    } else if (kind == "02") {
        m_step = Step::Idle;
        // The moved-from package is reset so the next transfer starts empty, and the callback sees
        // the finished package.
        m_lastReceived = std::move(m_receiving);
        m_receiving = {};
        if (onFinished)
            onFinished(*m_lastReceived);
    }
    // Accepted commands are answered with their code plus 0x80, for example 0x83 for 03.
    Reply(static_cast<std::uint8_t>(code + kEcho));
}

// The first frame of a transfer starts it afresh, whatever came before.
void CUsbHandheld::BeginTransfer() {
    m_step = Step::Idle;
    m_transferFrames = 1;
    m_accepted.clear();
    m_blockCount = m_blockIndex = 0;
    m_blockLength = -1;
    m_receiving = {};
    // A hold must be reached again in each new transfer. Silences of kind id are skipped below, so
    // they are never spent.
    m_holdReached = false;
    // A silence lasts for the transfer it fell into.
    for (std::size_t i = 0; i < m_silenceFired.size(); ++i)
        if (m_silenceFired[i] && m_faults.silences[i].kind != "id")
            m_silenceSpent[i] = true;
}

void CUsbHandheld::StartPiece(std::uint16_t blockCount, Step blocks, Step after) {
    m_blockCount = blockCount;
    m_blockIndex = 0;
    m_blockLength = -1;
    m_afterBlocks = after;
    // A count of 0 goes straight to the following step, so an empty piece sends no blocks.
    m_step = blockCount > 0 ? blocks : after;
}

std::size_t CUsbHandheld::BlockSize() const {
    // Any step other than FirstBlocks gets the second size, which is what SecondBlocks needs.
    return m_step == Step::FirstBlocks ? kFirstBlockSize : kSecondBlockSize;
}

void CUsbHandheld::Reply(std::uint8_t code, std::uint8_t detail) {
    // Every reply starts as a zeroed 16-byte frame with the header and checksum set.
    std::vector<std::uint8_t> reply(kFrameSize, 0);
    reply[0] = 0x55;
    reply[1] = 0xAA;
    reply[2] = code;
    reply[3] = detail;
    reply[kFrameSize - 1] = Checksum(reply.data());
    m_reply = std::move(reply);
}

// 0x86 and the identification text, which starts with the model code.
void CUsbHandheld::ReplyIdentification() {
    // The text is cut to 12 bytes so it fits in bytes 3 to 14, and the checksum is recomputed. The
    // reply is then resized to the configured length, with a negative length treated as 0, which
    // can drop the checksum or add zeros.
    const std::string text = m_faults.identificationText.value_or(kZp75ModelCode);
    Reply(0x06 + kEcho);
    std::vector<std::uint8_t>& reply = *m_reply;
    std::copy_n(text.begin(), std::min(text.size(), kIdentificationTextSize), reply.begin() + 3);
    reply[kFrameSize - 1] = Checksum(reply.data());
    reply.resize(static_cast<std::size_t>(std::max(m_faults.identificationLength, 0)), 0);
}

void CUsbHandheld::Log(const std::string& line) const {
    // Without a log callback, log lines are discarded.
    if (log)
        log(line);
}
