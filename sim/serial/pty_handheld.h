// The handheld's USB serial port, played on a pseudo-terminal: the program
// under test opens the terminal side (Wine maps a COM port onto it), this
// side answers the probe with a model text and sends reports on request.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class CPtyHandheld {
  public:
    CPtyHandheld(std::vector<std::uint8_t> probe, std::string modelReply)
        : m_probe(std::move(probe)), m_modelReply(std::move(modelReply)) {}
    ~CPtyHandheld();

    // Opens a new terminal pair in raw mode; its terminal side's path, or
    // empty with the reason in error.
    std::string Open(std::string& error);
    // Watches the port from a thread: reports "open", "closed" and "probe"
    // to the event callback and answers each probe.
    void Start(std::function<void(const std::string&)> onEvent);
    // Writes the bytes in chunks of chunkSize with pauseMs between them;
    // false when the terminal went away.
    bool Send(const std::string& bytes, std::size_t chunkSize, int pauseMs);
    // The pulled cable: the pair is closed and every use of the port fails.
    void Pull();

  private:
    void Watch();
    void Answer(std::uint8_t byte);

    const std::vector<std::uint8_t> m_probe;
    const std::string m_modelReply;
    int m_master = -1;
    std::vector<std::uint8_t> m_recent;
    std::function<void(const std::string&)> m_onEvent;
    std::atomic<bool> m_stop{false};
    std::thread m_watcher;
};
