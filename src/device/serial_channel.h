// A synchronous channel on one serial port: every call returns as soon as the
// system has done the work, and reading never waits for bytes that have not
// arrived. Owned by one thread.
#pragma once

#include "base/clock.h"
#include "device/serial_port.h"

#include <memory>

class CSerialChannel {
  public:
    static constexpr int kQueueSize = 3072;
    static constexpr int kReplyCapacity = 2048;
    static constexpr int kAttempts = 3;
    static constexpr int kRetryPauseMs = 100;
    static constexpr int kAnswerPauseMs = 1;
    static constexpr int kPollPauseMs = 1;
    static constexpr unsigned kPurgeInput = 1;
    static constexpr unsigned kPurgeOutput = 2;

    CSerialChannel(std::unique_ptr<ISerialPort> port, IClock& clock)
        : m_pPort(std::move(port)), m_clock(clock) {}
    CSerialChannel(const CSerialChannel&) = delete;
    CSerialChannel& operator=(const CSerialChannel&) = delete;
    ~CSerialChannel() { Close(); }

    // True at once, without touching the port, when the channel is already open.
    bool Open(int portNumber, int baudRate);
    bool Close();
    bool IsOpen() const { return m_bOpen; }
    // Bytes written, or -1 (also when not open).
    int Write(const void* bytes, int length);
    // Bytes read, 0 when none are waiting, -1 when not open or on a port error.
    int Read(void* buffer, int capacity);
    void Purge(unsigned flags);
    // Sends a command and returns the byte count of the first poll that brings
    // bytes, within timeoutMs of sending: up to three attempts. A reply whose
    // third byte lies in 0xE0-0xEF is a refusal: -1 at once. After three
    // attempts, the last poll's result (0 or -1). reply holds kReplyCapacity
    // bytes and is zeroed before each attempt.
    int Transact(const void* command, int length, int timeoutMs, unsigned char* reply);

  private:
    std::unique_ptr<ISerialPort> m_pPort;
    IClock& m_clock;
    bool m_bOpen = false;
};

// The time-outs that Open sets at a baud rate: reads return what is waiting;
// reads and writes allow 11000 / baud + 1 ms per byte, reads 40 ms more.
SerialTimeouts SerialTimeoutsFor(int baudRate);
