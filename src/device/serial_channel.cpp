/*
 * Wraps one ISerialPort for synchronous use. Open configures the line and sets time-outs derived
 * from the baud rate. Read takes only bytes already waiting, and Transact builds a
 * command-and-reply exchange on Purge, Write and polled Read. Pauses and time-outs go through the
 * injected clock.
 */
#include "device/serial_channel.h"

#include <cstring>

SerialTimeouts SerialTimeoutsFor(int baudRate) {
    // Example: at 115200 baud, 11000 / 115200 is 0, so reads and writes allow 1 ms per byte. At
    // 9600 baud they allow 2 ms. A baud rate of zero or less also gives 1 ms.
    const std::uint32_t perByte =
        baudRate > 0 ? 11000u / static_cast<std::uint32_t>(baudRate) + 1 : 1;
    SerialTimeouts timeouts;
    timeouts.readInterval = 0xFFFFFFFF;
    timeouts.readTotalMultiplier = perByte;
    timeouts.readTotalConstant = 40;
    timeouts.writeTotalMultiplier = perByte;
    timeouts.writeTotalConstant = 0;
    return timeouts;
}

bool CSerialChannel::Open(int portNumber, int baudRate) {
    // A second Open ignores its port and baud rate.
    if (m_bOpen)
        return true;
    if (!m_pPort->Open(portNumber))
        return false;
    const SerialLineSettings settings{static_cast<std::uint32_t>(baudRate), kQueueSize, kQueueSize};
    // If configuration fails, the port is closed, so the channel stays closed.
    if (!m_pPort->Configure(settings) || !m_pPort->SetTimeouts(SerialTimeoutsFor(baudRate))) {
        m_pPort->Close();
        return false;
    }
    m_bOpen = true;
    return true;
}

bool CSerialChannel::Close() {
    if (m_bOpen)
        m_pPort->Close();
    m_bOpen = false;
    // Close always succeeds and may be called again; the destructor relies on this.
    return true;
}

int CSerialChannel::Write(const void* bytes, int length) {
    if (!m_bOpen)
        return -1;
    return m_pPort->Write(bytes, length);
}

int CSerialChannel::Read(void* buffer, int capacity) {
    if (!m_bOpen)
        return -1;
    const int waiting = m_pPort->Waiting();
    if (waiting < 0)
        return -1;
    // Returning 0 when nothing waits means Read never asks the port for bytes that have not
    // arrived.
    if (waiting == 0 || capacity <= 0)
        return 0;
    // At most capacity bytes are taken, and any surplus stays queued for the next Read.
    return m_pPort->Read(buffer, waiting < capacity ? waiting : capacity);
}

void CSerialChannel::Purge(unsigned flags) {
    if (m_bOpen)
        m_pPort->Purge((flags & kPurgeInput) != 0, (flags & kPurgeOutput) != 0);
}

int CSerialChannel::Transact(const void* command, int length, int timeoutMs, unsigned char* reply) {
    int lastPoll = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // The buffer is zeroed so that bytes from an earlier attempt cannot be read as this reply.
        std::memset(reply, 0, kReplyCapacity);
        // Input is purged so that a stray reply to an earlier command is not taken as this one's.
        Purge(kPurgeInput);
        // A failed write uses up an attempt after a pause and leaves the last poll result as it
        // was, so three failed writes return 0.
        if (Write(command, length) <= 0) {
            m_clock.Sleep(kRetryPauseMs);
            continue;
        }
        const std::uint32_t sent = m_clock.TickCount();
        for (;;) {
            lastPoll = Read(reply, kReplyCapacity);
            if (lastPoll > 0) {
                // The third byte is checked only when more than two bytes arrived, so a short
                // reply is never taken as a refusal.
                if (lastPoll > 2 && (reply[2] & 0xF0) == 0xE0)
                    return -1;
                m_clock.Sleep(kAnswerPauseMs);
                return lastPoll;
            }
            // Unsigned subtraction keeps the elapsed time right when the tick count wraps.
            if (m_clock.TickCount() - sent > static_cast<std::uint32_t>(timeoutMs))
                break;
            m_clock.Sleep(kPollPauseMs);
        }
    }
    return lastPoll;
}
