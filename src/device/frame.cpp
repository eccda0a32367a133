/*
 * Builds 16-byte command frames whose last byte always holds the checksum, and sorts a reply code
 * into accepted, busy or refused.
 */
#include "device/frame.h"

#include <cassert>

CommandFrame::CommandFrame(std::uint8_t command)
    : m_bytes{0x55, 0xAA, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF} {
    Put8(2, command);
}

CommandFrame& CommandFrame::Put16(int offset, std::uint16_t value) {
    // Offsets 0 to 2 hold the header and command code, and byte 15 holds the checksum, so a 16-bit
    // value must fit in bytes 3 to 14.
    assert(offset >= 3 && offset + 1 < frame::kSize - 1);
    Put8(offset, static_cast<std::uint8_t>(value >> 8));
    Put8(offset + 1, static_cast<std::uint8_t>(value & 0xFF));
    return *this;
}

// Adjusting the checksum by the difference keeps it right also when a byte
// is written twice.
void CommandFrame::Put8(int offset, std::uint8_t value) {
    // Example: a byte that was 0x10 and becomes 0x30 adds 0x20 to the checksum, and the addition
    // wraps modulo 256 like the sum itself.
    m_bytes[frame::kSize - 1] += static_cast<std::uint8_t>(value - m_bytes[offset]);
    m_bytes[offset] = value;
}

ReplyKind ClassifyReply(std::uint8_t command, std::uint8_t replyCode, std::uint8_t detail,
                        bool acceptEcho) {
    if (replyCode == frame::kReplyAccepted)
        return ReplyKind::Accepted;
    if (acceptEcho && replyCode == static_cast<std::uint8_t>(command + 0x80))
        return ReplyKind::Accepted;
    // Code 0x08 counts as busy only for details 3 to 8; any other detail with that code is a
    // refusal.
    if (replyCode == frame::kReplyBusyOrRefused && detail >= 3 && detail <= 8)
        return ReplyKind::Busy;
    return ReplyKind::Refused;
}
