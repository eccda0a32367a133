/*
 * Implements a link over the shared binding: Open takes one reference to the library functions,
 * Close gives it back, and the raw write and read forward to the functions with fixed time-outs.
 * Transact builds on both and holds the binding's exchange lock from a write until its reply or
 * time-out.
 */
#include "device/usb_link.h"

#include <cstring>
#include <mutex>

bool CUsbLink::Open() {
    // A repeated Open takes no second reference, so one Close balances it.
    if (m_bOpen)
        return true;
    std::optional<UsbFunctions> functions = m_binding.Acquire();
    if (!functions)
        return false;
    m_functions = *functions;
    m_bOpen = true;
    return true;
}

bool CUsbLink::Close() {
    if (m_bOpen) {
        m_bOpen = false;
        m_functions = {};
        m_binding.Release();
    }
    return true;
}

int CUsbLink::WriteData(const void* bytes, int length, int pipe) {
    if (!m_bOpen)
        return -1;
    // The library takes a writable pointer but only reads through it.
    return m_functions.write(pipe, const_cast<void*>(bytes), length, kWriteTimeoutMs);
}

int CUsbLink::ReadData(void* buffer, int capacity) {
    if (!m_bOpen)
        return -1;
    return m_functions.read(kReadPipe, buffer, capacity, kReadTimeoutMs);
}

int CUsbLink::Transact(const void* bytes, int length, int replyWindowMs, void* reply,
                       int replyCapacity, int pipe) {
    int lastRead = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (replyCapacity > 0)
            std::memset(reply, 0, static_cast<std::size_t>(replyCapacity));
        // The lock is taken per attempt and dropped before the retry pause, so other links can use
        // the library meanwhile.
        std::unique_lock exchange(m_binding.ExchangeLock());
        if (WriteData(bytes, length, pipe) <= 0) {
            exchange.unlock();
            m_clock.Sleep(kRetryPauseMs);
            continue;
        }
        const std::uint32_t start = m_clock.TickCount();
        for (;;) {
            lastRead = ReadData(reply, replyCapacity);
            if (lastRead > 0) {
                exchange.unlock();
                m_clock.Sleep(kAnswerPauseMs);
                return lastRead;
            }
            // Unsigned subtraction keeps the window right across a tick wrap: start 0xFFFFFFF0 and
            // a tick of 0x10 give 0x20, that is 32 ms.
            if (m_clock.TickCount() - start > static_cast<std::uint32_t>(replyWindowMs))
                break;
        }
    }
    // After three attempts without an answer this is the last read's 0 or -1, and 0 when every
    // write failed.
    return lastRead;
}
