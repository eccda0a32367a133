#include "usb_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "standins/hxusbdev/usb_wire.h"

namespace {

// Far above the largest data frame; a longer write means a broken peer.
constexpr std::uint32_t kMaxWriteLength = 1u << 20;

// Little-endian: bytes 01 02 00 00 give 0x201, that is 513.
std::uint32_t GetU32(const std::uint8_t* bytes) {
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

// Appends the value's four bytes low byte first, the same order GetU32 reads.
void PutI32(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

// MSG_NOSIGNAL makes a send to a closed peer fail with an error instead of raising SIGPIPE and
// ending the process; a zero-byte send also counts as failure, so the loop cannot spin.
bool SendAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

void CloseFd(int& fd) {
    if (fd >= 0)
        close(fd);
    fd = -1;
}

} // namespace

CUsbServer::CUsbServer(CUsbHandheld& handheld, ServerSettings settings)
    : m_handheld(handheld), m_settings(settings) {
    // On failure both ends are marked -1, so Listen reports it instead of polling a bad
    // descriptor.
    if (pipe(m_stopPipe) != 0)
        m_stopPipe[0] = m_stopPipe[1] = -1;
}

CUsbServer::~CUsbServer() {
    CloseFd(m_listener);
    CloseFd(m_stopPipe[0]);
    CloseFd(m_stopPipe[1]);
}

bool CUsbServer::Listen(std::string& error) {
    if (m_stopPipe[0] < 0) {
        error = "cannot create the stop pipe";
        return false;
    }
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(m_settings.port);
    socklen_t size = sizeof address;
    // getsockname reads back the port actually bound, which differs from the setting when port 0
    // asked for any free one.
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(m_listener, 4) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        error = std::strerror(errno);
        CloseFd(m_listener);
        return false;
    }
    m_port = ntohs(address.sin_port);
    return true;
}

void CUsbServer::Run() {
    for (;;) {
        pollfd fds[2] = {{m_stopPipe[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
        // After Unplug the listener is -1, so only the stop pipe is polled and no new connection
        // is taken.
        const nfds_t count = m_listener >= 0 ? 2 : 1;
        if (poll(fds, count, -1) < 0 && errno != EINTR)
            return;
        if (fds[0].revents != 0)
            return;
        if (count == 2 && (fds[1].revents & POLLIN) != 0) {
            int client = accept(m_listener, nullptr, nullptr);
            if (client < 0)
                continue;
            const int on = 1;
            setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            // Serve blocks until this client is done, which is what keeps connections to one at a
            // time.
            Serve(client);
            CloseFd(client);
        }
    }
}

void CUsbServer::Stop() {
    const char signal = 'x';
    [[maybe_unused]] const ssize_t n = write(m_stopPipe[1], &signal, 1);
}

// Requests one by one until the peer goes, the server stops or the handheld
// is unplugged.
void CUsbServer::Serve(int client) {
    for (;;) {
        std::uint8_t head[2];
        if (!Receive(client, head, sizeof head))
            return;
        std::vector<std::uint8_t> answer;
        // A write request is the two head bytes (kind, pipe), a 4-byte length and that many frame
        // bytes; the answer echoes the length.
        if (head[0] == static_cast<std::uint8_t>(usbwire::kWrite)) {
            std::uint8_t lengthBytes[4];
            if (!Receive(client, lengthBytes, sizeof lengthBytes))
                return;
            const std::uint32_t length = GetU32(lengthBytes);
            if (length > kMaxWriteLength)
                return;
            std::vector<std::uint8_t> frame(length);
            if (!Receive(client, frame.data(), frame.size()))
                return;
            // A drop takes the frame, then the cable goes before any reply.
            const bool plugged = m_handheld.Write(head[1], frame.data(), frame.size());
            PutI32(answer, static_cast<std::int32_t>(length));
            // The echoed length still goes out before the listener closes, so the peer sees the
            // write succeed and only then loses the connection.
            if (!plugged) {
                SendAll(client, answer);
                Unplug();
                return;
            }
        } else if (head[0] == static_cast<std::uint8_t>(usbwire::kRead)) {
            std::uint8_t arguments[8];
            if (!Receive(client, arguments, sizeof arguments))
                return;
            // The reply is cut to what the caller can take, and never above the wire's payload
            // limit.
            const std::uint32_t capacity = std::min(GetU32(arguments), usbwire::kMaxPayload);
            // With a 2000 ms time-out a held reply comes after 500 ms, a quarter of it; the cap of
            // 60000 ms bounds every wait here.
            const std::uint32_t timeout = std::min<std::uint32_t>(GetU32(arguments + 4), 60000);
            // Late, but well inside the read's time-out, as a slow handheld would be.
            if (m_handheld.HoldsReply() && StopRequested(static_cast<int>(timeout / 4)))
                return;
            std::optional<std::vector<std::uint8_t>> reply = m_handheld.TakeReply();
            if (reply) {
                reply->resize(std::min<std::size_t>(reply->size(), capacity));
                PutI32(answer, static_cast<std::int32_t>(reply->size()));
                answer.insert(answer.end(), reply->begin(), reply->end());
            } else {
                // With readWaitCapMs 100 and a time-out of 2000, an empty read answers after 100
                // ms rather than 2000.
                const int wait = m_settings.readWaitCapMs < 0 ? static_cast<int>(timeout)
                                                              : std::min(static_cast<int>(timeout),
                                                                         m_settings.readWaitCapMs);
                if (StopRequested(wait))
                    return;
                PutI32(answer, 0);
            }
        } else {
            return; // not the wire format
        }
        if (!SendAll(client, answer))
            return;
    }
}

// Reads exactly length bytes; false on end of stream, error, or a stop signalled while waiting.
bool CUsbServer::Receive(int fd, void* bytes, std::size_t length) const {
    auto* out = static_cast<std::uint8_t*>(bytes);
    std::size_t received = 0;
    while (received < length) {
        pollfd fds[2] = {{m_stopPipe[0], POLLIN, 0}, {fd, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // The stop pipe is checked before recv, so a pending stop wins even when client data is
        // also ready.
        if (fds[0].revents != 0)
            return false;
        const ssize_t n = recv(fd, out + received, length - received, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        received += static_cast<std::size_t>(n);
    }
    return true;
}

// True only when the stop pipe becomes readable within timeoutMs; a time-out or a poll error
// counts as no stop.
bool CUsbServer::StopRequested(int timeoutMs) const {
    pollfd stop = {m_stopPipe[0], POLLIN, 0};
    return poll(&stop, 1, timeoutMs) > 0;
}

// A pulled cable: this connection goes, and no new one is taken.
void CUsbServer::Unplug() {
    // Closing only the listener leaves the current client to Serve, which returns right after.
    CloseFd(m_listener);
}
