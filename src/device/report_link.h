// The report link of the print page: while the page is shown it asks the
// handheld once for its model text, then a receiving thread reads whatever the
// handheld sends over its USB serial port and hands it over chunk by chunk.
#pragma once

#include "base/clock.h"
#include "device/report_probe.h"
#include "device/serial_channel.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// What the link needs of the system; tests put fakes in its place.
class IReportLinkPlatform {
  public:
    virtual ~IReportLinkPlatform() = default;
    // The handheld's USB serial ports, first the one to use.
    virtual std::vector<int> HandheldPorts() = 0;
    virtual std::unique_ptr<CSerialChannel> MakeChannel() = 0;
};

// The print page's side.
class IReportReceiver {
  public:
    virtual ~IReportReceiver() = default;
    // From the receiving thread: text is waiting (the page then calls TakeText
    // on its own thread). False when the page could not be told.
    virtual bool NotifyReportText() = 0;
    // On the thread that starts the link: the model text of the probe's reply.
    virtual void SetModel(const std::wstring& model) = 0;
};

class CReportLink {
  public:
    static constexpr int kBaudRate = 115200;
    static constexpr int kProbeTimeoutMs = 100;
    static constexpr int kReadCapacity = 2048;
    // The thread's pause after an empty read and before another try to open.
    static constexpr int kIdlePollMs = 20;
    static constexpr int kOpenRetryMs = 100;

    CReportLink(IReportLinkPlatform& platform, ProbeBytes probe)
        : m_platform(platform), m_probe(std::move(probe)) {}
    CReportLink(const CReportLink&) = delete;
    CReportLink& operator=(const CReportLink&) = delete;
    // Stops the thread and waits for it.
    ~CReportLink();

    // Starts a connection on the first handheld port unless one runs; a new
    // receiving thread starts only after the previous one has ended.
    void Start(IReportReceiver& receiver);
    // The thread ends at its next look at the flag; what it had not handed
    // over yet is dropped.
    void Stop();
    // The text received since the last call, in order.
    std::wstring TakeText();

    // Port number of the running connection, -1 when there is none.
    int Port() const { return m_nReportPort; }
    bool StopRequested() const { return m_bReportStop; }

  private:
    void Probe(int port, IReportReceiver& receiver);
    void Receive(int port, IReportReceiver& receiver);
    void HandOver(const unsigned char* bytes, int length, IReportReceiver& receiver);
    void NotifyIfWaiting(IReportReceiver& receiver);
    // Returns early when the link is told to stop.
    void Pause(int milliseconds);

    IReportLinkPlatform& m_platform;
    const ProbeBytes m_probe;
    std::atomic<int> m_nReportPort{-1};
    std::atomic<bool> m_bReportStop{false};
    std::thread m_thread;

    std::mutex m_lock;
    std::condition_variable m_stopped;
    std::wstring m_strPending;
    bool m_bNotified = false;
};

// Posted to the print page, wParam 0 and lParam 0, while received text waits.
constexpr unsigned UM_REPORT_TEXT = 0x752;

// The handheld's ports from the registry and channels on "\\.\COM<n>"
// (Windows build only).
IReportLinkPlatform& SystemReportLinkPlatform();
