/*
 * Carries each hxUSB call over one TCP connection as one request and one answer, laid out as
 * usb_wire.h describes. Write and Read build the request outside the lock. Under the lock,
 * Exchange connects if needed, sends the request and reads the four-byte result, and Read then
 * takes the payload. A failure to send, or to receive a whole answer or payload, closes the socket
 * through Drop, so the next call connects again.
 */
#include "sim_connection.h"

#include <ws2tcpip.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "sim_address.h"
#include "usb_wire.h"

namespace {

// The simulator answers within the call's time-out; beyond this margin the
// connection counts as broken.
constexpr int kAnswerMarginMs = 2000;

// Little-endian: 5 becomes 05 00 00 00.
void PutU32(std::vector<char>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// Reads four bytes little-endian with bytes[3] highest, so FF FF FF FF gives -1.
std::int32_t GetI32(const char* bytes) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return static_cast<std::int32_t>(value);
}

// Only the low byte of the pipe goes on the wire: pipe 257 is sent as 1.
std::vector<char> RequestHeader(char kind, int pipe) {
    return {kind, static_cast<char>(pipe & 0xFF)};
}

} // namespace

CSimConnection::~CSimConnection() {
    Drop();
}

int CSimConnection::Write(int pipe, const void* bytes, int length, int timeoutMs) {
    if (length < 0 || (length > 0 && !bytes))
        return -1;
    std::vector<char> request = RequestHeader(usbwire::kWrite, pipe);
    PutU32(request, static_cast<std::uint32_t>(length));
    const char* first = static_cast<const char*>(bytes);
    request.insert(request.end(), first, first + length);

    std::lock_guard<std::mutex> guard(m_lock);
    std::int32_t result = -1;
    if (!Exchange(request, timeoutMs, result))
        return -1;
    // Any negative answer, such as -7, is reported as -1.
    return std::max(result, -1);
}

int CSimConnection::Read(int pipe, void* buffer, int capacity, int timeoutMs) {
    if (capacity < 0 || (capacity > 0 && !buffer))
        return -1;
    std::vector<char> request = RequestHeader(usbwire::kRead, pipe);
    PutU32(request, static_cast<std::uint32_t>(capacity));
    // A negative time-out is sent as 0.
    PutU32(request, static_cast<std::uint32_t>(std::max(timeoutMs, 0)));

    std::lock_guard<std::mutex> guard(m_lock);
    std::int32_t result = -1;
    if (!Exchange(request, timeoutMs, result))
        return -1;
    if (result <= 0)
        return std::max(result, -1);
    // The result's bytes would still sit unread in the stream, so the connection goes rather than
    // read them as the next answer.
    if (static_cast<std::uint32_t>(result) > usbwire::kMaxPayload) {
        Drop();
        return -1;
    }
    std::vector<char> payload(static_cast<std::size_t>(result));
    // The whole payload is read even past capacity so the stream stays in step: result 10 with
    // capacity 4 reads 10 bytes and returns 4.
    if (!ReceiveAll(payload.data(), result)) {
        Drop();
        return -1;
    }
    // Never more than the caller's buffer holds.
    const int kept = std::min(result, capacity);
    std::memcpy(buffer, payload.data(), static_cast<std::size_t>(kept));
    return kept;
}

bool CSimConnection::EnsureConnected() {
    if (m_socket != INVALID_SOCKET)
        return true;
    // Winsock is started once per object; a later failed connect does not start it again.
    if (!m_bWinsockStarted) {
        WSADATA data;
        if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
            return false;
        m_bWinsockStarted = true;
    }
    const SimAddress address = SimAddressFromEnvironment();
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    if (getaddrinfo(address.host.c_str(), std::to_string(address.port).c_str(), &hints, &found) !=
        0)
        return false;
    // One try only: with no simulator listening the device is simply absent.
    SOCKET s = socket(found->ai_family, found->ai_socktype, found->ai_protocol);
    // Only the first address found is tried.
    if (s != INVALID_SOCKET &&
        connect(s, found->ai_addr, static_cast<int>(found->ai_addrlen)) != 0) {
        closesocket(s);
        s = INVALID_SOCKET;
    }
    freeaddrinfo(found);
    if (s == INVALID_SOCKET)
        return false;
    // Requests are small and answered one by one; do not hold them back.
    const BOOL noDelay = TRUE;
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay),
               sizeof(noDelay));
    m_socket = s;
    return true;
}

void CSimConnection::Drop() {
    if (m_socket != INVALID_SOCKET) {
        closesocket(m_socket);
        m_socket = INVALID_SOCKET;
    }
}

bool CSimConnection::Exchange(const std::vector<char>& request, int timeoutMs,
                              std::int32_t& result) {
    if (!EnsureConnected())
        return false;
    // Each call sets its own limits: a time-out of 500 gives 2500 ms for each send and receive,
    // and a negative one gives 2000 ms.
    const DWORD wait = static_cast<DWORD>(std::max(timeoutMs, 0)) + kAnswerMarginMs;
    setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&wait),
               sizeof(wait));
    setsockopt(m_socket, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&wait),
               sizeof(wait));
    std::size_t sent = 0;
    // send may take only part of the request; the loop goes on from where it stopped.
    while (sent < request.size()) {
        const int n =
            send(m_socket, request.data() + sent, static_cast<int>(request.size() - sent), 0);
        if (n <= 0) {
            Drop();
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    char answer[4];
    if (!ReceiveAll(answer, sizeof(answer))) {
        Drop();
        return false;
    }
    result = GetI32(answer);
    return true;
}

// False on a closed connection (recv gives 0), an error or a receive time-out; the callers then
// Drop.
bool CSimConnection::ReceiveAll(char* bytes, int length) {
    int received = 0;
    while (received < length) {
        const int n = recv(m_socket, bytes + received, length - received, 0);
        if (n <= 0)
            return false;
        received += n;
    }
    return true;
}
