// The one connection of this process to the handheld simulator. Opened on
// first use, opened again after it drops; one call at a time.
#pragma once

#include <winsock2.h>

#include <cstdint>
#include <mutex>
#include <vector>

class CSimConnection {
  public:
    CSimConnection() = default;
    CSimConnection(const CSimConnection&) = delete;
    CSimConnection& operator=(const CSimConnection&) = delete;
    ~CSimConnection();

    // Bytes taken, or -1.
    int Write(int pipe, const void* bytes, int length, int timeoutMs);
    // Bytes received (at most capacity), 0 when nothing came, or -1.
    int Read(int pipe, void* buffer, int capacity, int timeoutMs);

  private:
    bool EnsureConnected();
    void Drop();
    // Sends the request and waits for the answer's result, which comes within
    // the call's time-out. -1 drops the connection.
    bool Exchange(const std::vector<char>& request, int timeoutMs, std::int32_t& result);
    bool ReceiveAll(char* bytes, int length);

    std::mutex m_lock;
    bool m_bWinsockStarted = false;
    SOCKET m_socket = INVALID_SOCKET;
};
