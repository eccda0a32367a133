// A scripted serial port and a clock that only advances when slept on, for
// the serial channel and the report link.
#pragma once

#include "base/clock.h"
#include "device/serial_port.h"

#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

// Sleep only adds to the time, so waits finish at once and tests can check elapsed milliseconds
// exactly. The time is atomic because a receiving thread and the test both use the clock.
class CFakeSerialClock final : public IClock {
  public:
    std::uint32_t TickCount() override { return m_now; }
    void Sleep(std::uint32_t milliseconds) override { m_now += milliseconds; }
    std::uint32_t Now() const { return m_now; }

  private:
    std::atomic<std::uint32_t> m_now{1000};
};

// What the fake port does, shared with the test (ports are handed over to the
// channel, which owns them). Thread-safe, so that a test can feed bytes while
// a receiving thread reads.
struct FakeSerialLine {
    // Guards every field of the line. Tests take it before reading written bytes or counts while a
    // link thread runs.
    std::mutex lock;
    bool openFails = false;
    bool configureFails = false;
    bool timeoutsFail = false;
    bool writeFails = false;
    bool waitingFails = false;
    int openedPort = -1;
    // Counts every open attempt, failed ones included.
    int opens = 0;
    // Rises only on a successful open and falls once per close of an open port. The peak in
    // maxOpenCount shows whether two ports were ever open at once.
    int openCount = 0; // ports open at this moment
    int maxOpenCount = 0;
    SerialLineSettings settings;
    SerialTimeouts timeouts;
    std::vector<unsigned char> written;
    std::deque<unsigned char> input;
    // Bytes that arrive in reply to the next write.
    std::vector<unsigned char> replyToWrite;
    // Counts Purge calls, whatever they clear.
    int purges = 0;

    void Feed(const std::string& bytes) {
        std::lock_guard<std::mutex> guard(lock);
        input.insert(input.end(), bytes.begin(), bytes.end());
    }
};

class CFakeSerialPort final : public ISerialPort {
  public:
    explicit CFakeSerialPort(FakeSerialLine& line) : m_line(line) {}

    // The attempt is counted before the failure check, so a failing line still shows how often the
    // channel tried.
    bool Open(int portNumber) override {
        std::lock_guard<std::mutex> guard(m_line.lock);
        ++m_line.opens;
        if (m_line.openFails)
            return false;
        m_line.openedPort = portNumber;
        if (++m_line.openCount > m_line.maxOpenCount)
            m_line.maxOpenCount = m_line.openCount;
        m_open = true;
        return true;
    }
    bool Configure(const SerialLineSettings& settings) override {
        std::lock_guard<std::mutex> guard(m_line.lock);
        m_line.settings = settings;
        return !m_line.configureFails;
    }
    bool SetTimeouts(const SerialTimeouts& timeouts) override {
        std::lock_guard<std::mutex> guard(m_line.lock);
        m_line.timeouts = timeouts;
        return !m_line.timeoutsFail;
    }
    // Closing a port that never opened, or closing one twice, leaves the open count alone.
    void Close() override {
        std::lock_guard<std::mutex> guard(m_line.lock);
        if (m_open)
            --m_line.openCount;
        m_open = false;
    }
    // A failing write records nothing and queues no reply. Each successful write queues
    // replyToWrite again, so every retry of a command gets the same reply.
    int Write(const void* bytes, int length) override {
        std::lock_guard<std::mutex> guard(m_line.lock);
        if (m_line.writeFails)
            return -1;
        const auto* begin = static_cast<const unsigned char*>(bytes);
        m_line.written.insert(m_line.written.end(), begin, begin + length);
        m_line.input.insert(m_line.input.end(), m_line.replyToWrite.begin(),
                            m_line.replyToWrite.end());
        return length;
    }
    // Reports the queued byte count, or -1 when the line is set to fail this check.
    int Waiting() override {
        std::lock_guard<std::mutex> guard(m_line.lock);
        return m_line.waitingFails ? -1 : static_cast<int>(m_line.input.size());
    }
    // Takes bytes in arrival order, up to capacity, and never waits for more.
    int Read(void* buffer, int capacity) override {
        std::lock_guard<std::mutex> guard(m_line.lock);
        int count = 0;
        auto* out = static_cast<unsigned char*>(buffer);
        while (count < capacity && !m_line.input.empty()) {
            out[count++] = m_line.input.front();
            m_line.input.pop_front();
        }
        return count;
    }
    // Only the input request is honoured. The second argument is ignored, and written bytes are
    // never discarded.
    bool Purge(bool input, bool) override {
        std::lock_guard<std::mutex> guard(m_line.lock);
        ++m_line.purges;
        if (input)
            m_line.input.clear();
        return true;
    }

  private:
    FakeSerialLine& m_line;
    bool m_open = false;
};
