// One serial port of the system, as the serial channel drives it. The Windows
// build opens "\\.\COM<n>"; tests put a scripted fake in its place.
#pragma once

#include <cstdint>
#include <memory>

// Time-outs in milliseconds, as the system's COMMTIMEOUTS holds them.
struct SerialTimeouts {
    std::uint32_t readInterval = 0;
    std::uint32_t readTotalMultiplier = 0;
    std::uint32_t readTotalConstant = 0;
    std::uint32_t writeTotalMultiplier = 0;
    std::uint32_t writeTotalConstant = 0;
};

// What Open configures besides the time-outs: 8 data bits, no parity and one
// stop bit at the baud rate; every other line setting stays as the driver
// reports it.
struct SerialLineSettings {
    std::uint32_t baudRate = 0;
    std::uint32_t inputQueue = 0;
    std::uint32_t outputQueue = 0;
};

class ISerialPort {
  public:
    virtual ~ISerialPort() = default;

    // Exclusive read and write access to an existing port.
    virtual bool Open(int portNumber) = 0;
    virtual bool Configure(const SerialLineSettings& settings) = 0;
    virtual bool SetTimeouts(const SerialTimeouts& timeouts) = 0;
    virtual void Close() = 0;
    // Bytes written, or -1.
    virtual int Write(const void* bytes, int length) = 0;
    // Bytes waiting in the input queue, or -1 when the port reports an error.
    virtual int Waiting() = 0;
    // Bytes read, or -1.
    virtual int Read(void* buffer, int capacity) = 0;
    virtual bool Purge(bool input, bool output) = 0;
};

// The system's port (Windows build only).
std::unique_ptr<ISerialPort> MakeSystemSerialPort();
