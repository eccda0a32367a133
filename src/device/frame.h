// Command frames to the handheld and the classification of its replies.
//
// A command frame is 16 bytes: 55 AA, command code, 12 parameter bytes
// (16-bit numbers big-endian, zero where unused), checksum = low 8 bits of
// the sum of bytes 0 to 14. Replies are read into 16 bytes; byte 2 is the
// reply code, byte 3 its detail.
#pragma once

#include <array>
#include <cstdint>

namespace frame {

constexpr int kSize = 16;
constexpr int kCommandPipe = 1;
constexpr int kDataPipe = 3;
constexpr int kReplyWindowMs = 100;
constexpr int kReplyCapacity = 16;

constexpr std::uint8_t kSendBlock = 0x01;      // bytes 3-4 block length, 5-6 block number
constexpr std::uint8_t kFinish = 0x02;         // no parameters
constexpr std::uint8_t kAnnounceFirst = 0x03;  // bytes 3-4 block count of the first piece
constexpr std::uint8_t kAnnounceSecond = 0x04; // bytes 3-4 block count of the second piece
constexpr std::uint8_t kIdentify = 0x06;       // no parameters
constexpr std::uint8_t kBegin = 0x0A;          // no parameters, no reply awaited
constexpr std::uint8_t kPrepare = 0x0B;        // no parameters

constexpr std::uint8_t kReplyAccepted = 0x05;
constexpr std::uint8_t kReplyBusyOrRefused = 0x08; // busy or refused, by its detail
constexpr int kReplyCodeOffset = 2;
constexpr int kReplyDetailOffset = 3;

} // namespace frame

// Builds one command frame; the checksum stays right after every write.
//   CommandFrame(frame::kSendBlock).Put16(3, length).Put16(5, number)
class CommandFrame {
  public:
    explicit CommandFrame(std::uint8_t command);

    // Writes value high byte first at offset and offset + 1 (3 to 13).
    CommandFrame& Put16(int offset, std::uint16_t value);

    const std::uint8_t* Data() const { return m_bytes.data(); }
    const std::array<std::uint8_t, frame::kSize>& Bytes() const { return m_bytes; }

  private:
    void Put8(int offset, std::uint8_t value);

    std::array<std::uint8_t, frame::kSize> m_bytes;
};

enum class ReplyKind {
    Accepted,
    Busy,    // the same frame may be sent again
    Refused, // give up
};

// Classifies the reply to a frame sent with command code `command`. The echo
// (command + 0x80) counts as accepted only when acceptEcho is set; data frames
// are accepted with 0x05 alone.
ReplyKind ClassifyReply(std::uint8_t command, std::uint8_t replyCode, std::uint8_t detail,
                        bool acceptEcho = true);
