/*
 * Plays a serial device on a pseudo-terminal pair: Open makes the pair raw, Start runs a watcher
 * thread on the master side, Send writes reports from the caller's thread and Pull ends it all.
 * The watcher tells an open port from a closed one by hang-up polls, and answers the probe byte
 * sequence with the model text.
 */
#include "pty_handheld.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// No terminal side open at all: the master sees a hang-up, and would see it
// again at once; this is how often the watcher looks again.
constexpr int kClosedPollMs = 10;
// Poll period while the terminal side is open; it bounds how late a stop or a close is seen.
constexpr int kOpenPollMs = 50;

// Writes until all bytes are out; short writes continue and EINTR retries.
bool WriteAll(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

CPtyHandheld::~CPtyHandheld() {
    Pull();
}

std::string CPtyHandheld::Open(std::string& error) {
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        error = std::strerror(errno);
        return {};
    }
    const char* name = ::ptsname(m_master);
    if (!name) {
        error = std::strerror(errno);
        return {};
    }
    const std::string path = name;
    // Raw mode is a setting of the pair: made once through the terminal side,
    // which is closed again so that the port counts as closed until opened.
    const int terminal = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    if (terminal < 0) {
        error = std::strerror(errno);
        return {};
    }
    termios settings{};
    ::tcgetattr(terminal, &settings);
    ::cfmakeraw(&settings);
    ::tcsetattr(terminal, TCSANOW, &settings);
    ::close(terminal);
    return path;
}

void CPtyHandheld::Start(std::function<void(const std::string&)> onEvent) {
    m_onEvent = std::move(onEvent);
    m_watcher = std::thread([this] { Watch(); });
}

// Whether the port is open is inferred, not told: a hang-up means no terminal side is open, any
// other poll result means one is.
void CPtyHandheld::Watch() {
    bool open = false;
    while (!m_stop) {
        pollfd watch{m_master, POLLIN, 0};
        const int ready = ::poll(&watch, 1, open ? kOpenPollMs : kClosedPollMs);
        if (ready < 0 && errno != EINTR)
            return;
        // Hang-up counts only with no data pending, so bytes written before a close are still read
        // and answered.
        const bool hungUp = ready > 0 && (watch.revents & POLLHUP) && !(watch.revents & POLLIN);
        if (hungUp) {
            if (open)
                m_onEvent("closed");
            open = false;
            // A hung-up master makes poll return at once, so without this sleep the loop would
            // spin.
            std::this_thread::sleep_for(std::chrono::milliseconds(kClosedPollMs));
            continue;
        }
        // A poll time-out with no hang-up also marks the port open.
        if (!open) {
            open = true;
            m_onEvent("open");
        }
        if (ready > 0 && (watch.revents & POLLIN)) {
            std::uint8_t buffer[512];
            const ssize_t count = ::read(m_master, buffer, sizeof(buffer));
            for (ssize_t i = 0; i < count; ++i)
                Answer(buffer[i]);
        }
    }
}

// Keeps a window of the last probe-length bytes: for probe F6 7D A6, input 00 F6 7D A6 matches on
// the fourth byte. Clearing it afterwards means the matched bytes cannot count toward a second
// match.
void CPtyHandheld::Answer(std::uint8_t byte) {
    m_recent.push_back(byte);
    if (m_recent.size() > m_probe.size())
        m_recent.erase(m_recent.begin());
    if (m_recent != m_probe)
        return;
    m_recent.clear();
    m_onEvent("probe");
    WriteAll(m_master, m_modelReply.data(), m_modelReply.size());
}

// A chunk size of 0 sends everything in one piece. Ten bytes in chunks of 4 go out as 4, 4 and 2,
// with the pause only between chunks, so two pauses.
bool CPtyHandheld::Send(const std::string& bytes, std::size_t chunkSize, int pauseMs) {
    if (chunkSize == 0)
        chunkSize = bytes.size();
    for (std::size_t at = 0; at < bytes.size(); at += chunkSize) {
        if (m_master < 0 ||
            !WriteAll(m_master, bytes.data() + at, std::min(chunkSize, bytes.size() - at)))
            return false;
        if (pauseMs > 0 && at + chunkSize < bytes.size())
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    }
    return true;
}

// The watcher is joined before the master is closed, so it never polls a closed descriptor;
// afterwards m_master is -1 and Send fails.
void CPtyHandheld::Pull() {
    m_stop = true;
    if (m_watcher.joinable())
        m_watcher.join();
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
}
