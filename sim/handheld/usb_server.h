// The simulator's end of the stand-in USB library: a TCP server on loopback
// speaking the wire format of usb_wire.h, one connection (one plugged-in
// handheld) at a time, each request handed to the simulated handheld.
#pragma once

#include <cstdint>
#include <string>

#include "usb_handheld.h"

struct ServerSettings {
    std::uint16_t port = 0; // 0: any free port
    int readWaitCapMs = -1; // caps how long an empty read waits; < 0 waits the call's time-out
};

class CUsbServer {
  public:
    CUsbServer(CUsbHandheld& handheld, ServerSettings settings);
    ~CUsbServer();
    CUsbServer(const CUsbServer&) = delete;
    CUsbServer& operator=(const CUsbServer&) = delete;

    // Binds 127.0.0.1; on failure the reason is in `error`.
    bool Listen(std::string& error);
    std::uint16_t Port() const { return m_port; }
    // Serves connections until Stop. After a drop fault it takes no more.
    void Run();
    // Safe from a signal handler and from another thread.
    void Stop();

  private:
    void Serve(int client);
    bool Receive(int fd, void* bytes, std::size_t length) const;
    bool StopRequested(int timeoutMs) const;
    void Unplug();

    CUsbHandheld& m_handheld;
    ServerSettings m_settings;
    int m_listener = -1;
    int m_stopPipe[2] = {-1, -1};
    std::uint16_t m_port = 0;
};
