// One link to the handheld's USB transfer interface, used by one thread for
// one run of frames: Open, exchanges, Close.
#pragma once

#include "base/clock.h"
#include "device/usb_library.h"

// What the identification and the package transfer need of a link; tests
// put a scripted fake in its place.
class IUsbLink {
  public:
    virtual ~IUsbLink() = default;

    // True once the library and both of its functions are available.
    virtual bool Open() = 0;
    virtual bool Close() = 0;
    // Bytes written, or -1 (also when the link is not open).
    virtual int WriteData(const void* bytes, int length, int pipe) = 0;
    // Bytes received, 0 when nothing came, -1 on failure or when not open.
    virtual int ReadData(void* buffer, int capacity) = 0;
    // Sends one frame and returns the byte count of the first answer (> 0),
    // else 0 or -1: up to three attempts, each reading again while reads come
    // back empty within replyWindowMs. reply is zeroed first (replyCapacity
    // bytes), so a missing answer reads as reply code 0.
    virtual int Transact(const void* bytes, int length, int replyWindowMs, void* reply,
                         int replyCapacity, int pipe) = 0;
};

class CUsbLink final : public IUsbLink {
  public:
    static constexpr int kWriteTimeoutMs = 3000;
    static constexpr int kReadTimeoutMs = 5000;
    static constexpr int kReadPipe = 0;
    static constexpr int kAttempts = 3;
    static constexpr int kRetryPauseMs = 100;
    static constexpr int kAnswerPauseMs = 1;

    CUsbLink() : CUsbLink(DefaultUsbBinding(), SystemClock()) {}
    CUsbLink(CUsbBinding& binding, IClock& clock) : m_binding(binding), m_clock(clock) {}
    CUsbLink(const CUsbLink&) = delete;
    CUsbLink& operator=(const CUsbLink&) = delete;
    ~CUsbLink() override { Close(); }

    bool Open() override;
    bool Close() override;
    int WriteData(const void* bytes, int length, int pipe) override;
    int ReadData(void* buffer, int capacity) override;
    int Transact(const void* bytes, int length, int replyWindowMs, void* reply, int replyCapacity,
                 int pipe) override;

  private:
    CUsbBinding& m_binding;
    IClock& m_clock;
    bool m_bOpen = false;
    UsbFunctions m_functions;
};
