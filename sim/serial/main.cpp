// ovalo-serial-sim: plays the handheld's USB serial port on a pseudo-terminal.
// Links LINK to the terminal side, prints "ready" and then one line per event
// ("open", "closed", "probe", "sent BYTES START_MS END_MS", "pulled"; times in
// milliseconds of the system clock). Commands, one a line, on the control file
// (a FIFO):
//   send FILE [CHUNK [PAUSE_MS]]   send the file in chunks (all at once)
//   pull                           close the pair, as a pulled cable
// Ends on SIGTERM or SIGINT.

#include "pty_handheld.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>

namespace {

constexpr const char* kUsage =
    "usage: ovalo-serial-sim --link PATH --control FIFO [--probe HEX] [--model-reply TEXT]\n"
    "  --probe HEX         probe bytes to answer, e.g. F67DA6 (default F67DA6)\n"
    "  --model-reply TEXT  the answer; the model key starts at its eighth character\n";

std::mutex g_outputLock;

void Event(const std::string& line) {
    std::lock_guard<std::mutex> guard(g_outputLock);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool ParseHex(const std::string& text, std::vector<std::uint8_t>& bytes) {
    if (text.empty() || text.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        char* end = nullptr;
        const std::string pair = text.substr(i, 2);
        const long value = std::strtol(pair.c_str(), &end, 16);
        if (*end != '\0')
            return false;
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return true;
}

void RunCommand(CPtyHandheld& handheld, const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "send") {
        std::string file;
        std::size_t chunk = 0;
        int pause = 0;
        words >> file >> chunk >> pause;
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        if (!in && !in.eof()) {
            Event("error cannot read " + file);
            return;
        }
        const long long start = NowMs();
        const bool sent = handheld.Send(bytes, chunk, pause);
        Event((sent ? "sent " : "failed ") + std::to_string(bytes.size()) + " " +
              std::to_string(start) + " " + std::to_string(NowMs()));
    } else if (command == "pull") {
        handheld.Pull();
        Event("pulled");
    } else if (!command.empty()) {
        Event("error unknown command " + command);
    }
}

} // namespace

int main(int argc, char** argv) {
    std::string link;
    std::string control;
    std::vector<std::uint8_t> probe = {0xF6, 0x7D, 0xA6};
    std::string modelReply = "OVZP75 zp75";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::string value = argv[i + 1];
        if (option == "--link")
            link = value;
        else if (option == "--control")
            control = value;
        else if (option == "--model-reply")
            modelReply = value;
        else if (option == "--probe") {
            probe.clear();
            if (!ParseHex(value, probe)) {
                std::fprintf(stderr, "ovalo-serial-sim: bad probe %s\n%s", value.c_str(), kUsage);
                return 2;
            }
        } else {
            std::fprintf(stderr, "%s", kUsage);
            return 2;
        }
    }
    if (link.empty() || control.empty() || argc % 2 == 0) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }

    CPtyHandheld handheld(probe, modelReply);
    std::string error;
    const std::string terminal = handheld.Open(error);
    if (terminal.empty()) {
        std::fprintf(stderr, "ovalo-serial-sim: no pseudo-terminal: %s\n", error.c_str());
        return 1;
    }
    std::error_code ignored;
    std::filesystem::remove(link, ignored);
    std::filesystem::create_symlink(terminal, link);
    handheld.Start(Event);
    Event("ready");

    // Opened for writing too, so that a writer closing it does not end the loop.
    std::fstream commands(control, std::ios::in | std::ios::out);
    std::string line;
    while (std::getline(commands, line))
        RunCommand(handheld, line);
    return 0;
}
