/*
 * Drives one write of a package into the handheld over the USB link. WritePackage opens the link
 * and sends a begin frame, then the prepare, identify and first announcement commands, the first
 * piece's blocks, a second announcement, the second piece's blocks and a finish frame. Every
 * command and data frame after the begin frame goes through Exchange, which waits for an accepting
 * reply and resends while the handheld reports busy. CPieceSender cuts a piece into blocks, sends
 * a header command before each block, and reports one percentage across both pieces.
 * CTransferRunGuard keeps the timer resolution raised for the whole run and closes the link on
 * every return.
 */
#include "update/transfer_protocol.h"

#include <algorithm>
#include <array>
#include <vector>

#include "device/frame.h"

namespace {

// Closes the link and restores the timer on every way out of a run.
class CTransferRunGuard {
  public:
    // Raising in the constructor and restoring in the destructor keeps RaiseTimerResolution and
    // RestoreTimerResolution paired on every early return of WritePackage.
    explicit CTransferRunGuard(const TransferServices& services) : m_services(services) {
        m_services.clock.RaiseTimerResolution();
    }
    ~CTransferRunGuard() {
        // Close also runs after Open has failed and after Exchange has already closed the link
        // itself.
        m_services.link.Close();
        m_services.clock.RestoreTimerResolution();
    }
    CTransferRunGuard(const CTransferRunGuard&) = delete;
    CTransferRunGuard& operator=(const CTransferRunGuard&) = delete;

  private:
    const TransferServices& m_services;
};

// A command frame always has frame::kSize bytes, goes on the command pipe, and may be accepted by
// the command-code echo as well as by 0x05.
bool ExchangeCommand(const TransferServices& services, int row, const CommandFrame& command) {
    return Exchange(services, row, command.Data(), frame::kSize, frame::kCommandPipe, true);
}

class CPieceSender {
  public:
    // m_total is the length of both pieces together, so the percentage runs on across the two Send
    // calls instead of starting again.
    CPieceSender(const TransferServices& services, int row, std::uint64_t total)
        : m_services(services), m_row(row), m_total(total) {}

    // Sends `length` bytes as announced blocks of blockSize; `sentBefore` is
    // how much of the package went before them, for the percentage.
    bool Send(const std::uint8_t* piece, std::size_t length, std::size_t blockSize,
              std::uint64_t sentBefore) {
        // One buffer, sized for a full block plus the mark and the tail, is reused for every
        // block. A short last block still sends the whole frame, filled with zeros after its data.
        std::vector<std::uint8_t> dataFrame(blockSize + transfer::kDataFrameOverhead);
        // A 10000-byte first piece in 4352-byte blocks gives a count of 3: blocks of 4352, 4352
        // and 1296 bytes.
        const std::size_t count = transfer::BlockCount(length, blockSize);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t offset = blockSize * i;
            const std::size_t blockLength = std::min(blockSize, length - offset);
            // The percentage is reported before each block is sent: with a total of 20000, block 1
            // of the second piece after a 10000-byte first piece (block size 4096) reports (4096 +
            // 10000) * 100 / 20000 = 70.
            Report(static_cast<int>((offset + sentBefore) * 100 / m_total));

            // The header command carries the block's length at byte 3 and its index at byte 5,
            // both in 16 bits. The precondition that a piece fits into kMaxBlockCount blocks keeps
            // the index within that range.
            const CommandFrame header = CommandFrame(frame::kSendBlock)
                                            .Put16(3, static_cast<std::uint16_t>(blockLength))
                                            .Put16(5, static_cast<std::uint16_t>(i));
            if (!ExchangeCommand(m_services, m_row, header))
                return false;

            FillDataFrame(dataFrame, piece + offset, blockLength);
            // Data frames go on the data pipe, and only 0x05 accepts them, never an echo.
            if (!Exchange(m_services, m_row, dataFrame.data(), static_cast<int>(dataFrame.size()),
                          frame::kDataPipe, false))
                return false;
        }
        return true;
    }

  private:
    // While the percentage is 0 every block reports; after that only a change does.
    void Report(int percent) {
        if (m_reported != 0 && m_reported == percent)
            return;
        m_services.progress.Progress(m_row, percent);
        m_services.progress.PercentStatus(m_row, percent, kTextTransferProgress);
        m_reported = percent;
    }

    static void FillDataFrame(std::vector<std::uint8_t>& dataFrame, const std::uint8_t* block,
                              std::size_t length) {
        static constexpr std::array<std::uint8_t, 4> kMark = {0x55, 0xAA, 0x55, 0xAA};
        // The frame is cleared first, so bytes left over from a longer earlier block never trail a
        // shorter one.
        std::fill(dataFrame.begin(), dataFrame.end(), 0);
        std::copy(kMark.begin(), kMark.end(), dataFrame.begin());
        // The data starts right after the four-byte mark. The rest of the frame, up to
        // kDataFrameOverhead extra bytes in all, stays zero as the tail.
        std::copy(block, block + length, dataFrame.begin() + kMark.size());
    }

    const TransferServices& m_services;
    const int m_row;
    const std::uint64_t m_total;
    int m_reported = 0;
};

// A piece is announced by its block count at byte 3: a 10000-byte piece in 4352-byte blocks is
// announced as 3.
CommandFrame Announcement(std::uint8_t command, std::size_t length, std::size_t blockSize) {
    return CommandFrame(command).Put16(
        3, static_cast<std::uint16_t>(transfer::BlockCount(length, blockSize)));
}

} // namespace

bool Exchange(const TransferServices& services, int row, const std::uint8_t* frameBytes, int length,
              int pipe, bool acceptEcho) {
    // The buffer is zeroed once, before the loop, so if nothing arrives on the first try the code
    // and detail bytes read as zero.
    std::array<std::uint8_t, kTransactBufferSize> reply{};
    // resends counts the tries after the first. A busy reply at resends 3 ends the exchange, so a
    // frame goes out at most four times, with a kBusyPauseMs sleep between tries.
    for (int resends = 0;; ++resends) {
        const int received = services.link.Transact(frameBytes, length, frame::kReplyWindowMs,
                                                    reply.data(), frame::kReplyCapacity, pipe);
        // -1 means the transaction itself failed. It is kept apart from 0 bytes received, which is
        // handled below as silence.
        if (received == -1) {
            services.alerts.Alert(kTextLinkFailed);
            services.link.Close();
            return false;
        }
        const std::uint8_t detail = reply[frame::kReplyDetailOffset];
        const ReplyKind kind =
            ClassifyReply(frameBytes[2], reply[frame::kReplyCodeOffset], detail, acceptEcho);
        if (kind == ReplyKind::Accepted)
            return true;
        if (kind == ReplyKind::Busy && resends < transfer::kMaxResends) {
            services.clock.Sleep(transfer::kBusyPauseMs);
            continue;
        }
        // Every other end is told, so that no failed update looks unfinished.
        services.link.Close();
        // The row status is set before the box, so the list shows the refusal while the user reads
        // the message.
        services.progress.Status(row, kTextTransferRefused);
        // Zero bytes means the handheld gave no reply within kReplyWindowMs; otherwise the detail
        // byte of its reply is shown.
        if (received == 0)
            services.alerts.Alert(kTextNoAnswer);
        else
            services.alerts.RefusalAlert(detail);
        return false;
    }
}

int WritePackage(const TransferServices& services, const std::uint8_t* firstPiece,
                 std::size_t firstLength, std::size_t secondLength, int row) {
    // The guard is built before Open, so the timer resolution is restored and Close is called even
    // when Open fails.
    CTransferRunGuard guard(services);
    if (!services.link.Open()) {
        services.alerts.Alert(kTextLinkUnavailable);
        return -1;
    }
    services.progress.Progress(row, 0);
    services.progress.PercentStatus(row, 0, kTextTransferStarting);

    // The begin frame is written without waiting for a reply. Only the fixed kPauseAfterBeginMs
    // pause follows before the first exchanged command.
    const CommandFrame begin(frame::kBegin);
    if (services.link.WriteData(begin.Data(), frame::kSize, frame::kCommandPipe) == -1) {
        services.alerts.Alert(kTextLinkFailed);
        return -1;
    }
    services.clock.Sleep(transfer::kPauseAfterBeginMs);

    // The short-circuit order is the protocol order: a failure stops before the next command, and
    // Exchange has already told the user why.
    if (!ExchangeCommand(services, row, CommandFrame(frame::kPrepare)) ||
        !ExchangeCommand(services, row, CommandFrame(frame::kIdentify)) ||
        !ExchangeCommand(
            services, row,
            Announcement(frame::kAnnounceFirst, firstLength, transfer::kFirstBlockSize)))
        return -1;

    // Widening firstLength to 64 bits before the addition keeps the sum of two size_t lengths from
    // wrapping in a 32-bit build.
    CPieceSender sender(services, row, std::uint64_t{firstLength} + secondLength);
    if (!sender.Send(firstPiece, firstLength, transfer::kFirstBlockSize, 0))
        return -1;
    if (!ExchangeCommand(
            services, row,
            Announcement(frame::kAnnounceSecond, secondLength, transfer::kSecondBlockSize)))
        return -1;
    // sentBefore is firstLength, so the percentage continues from where the first piece ended.
    if (!sender.Send(firstPiece + firstLength, secondLength, transfer::kSecondBlockSize,
                     firstLength))
        return -1;
    // 0 is returned only after the finish frame is accepted; the guard then closes the link.
    if (!ExchangeCommand(services, row, CommandFrame(frame::kFinish)))
        return -1;
    return 0;
}
