// ovalo-handheld-sim: plays the handheld behind the stand-in USB library.
// Prints "listening on PORT" when ready; stops on SIGTERM or SIGINT.

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "piece_files.h"
#include "sim_options.h"
#include "usb_handheld.h"
#include "usb_server.h"

namespace {

// Points at the server only between a successful Listen and the return of Run, so a signal outside
// that time does nothing.
CUsbServer* g_pServer = nullptr;

void OnStopSignal(int) {
    if (g_pServer)
        g_pServer->Stop();
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Help is recognised only as the sole argument; every other command line goes to
    // ParseSimOptions.
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::fputs(kSimUsage, stdout);
        return 0;
    }
    std::string error;
    const std::optional<SimOptions> options = ParseSimOptions(arguments, error);
    if (!options) {
        std::fprintf(stderr, "ovalo-handheld-sim: %s\n%s", error.c_str(), kSimUsage);
        // Exits with 2 for a bad command line, 1 when the port cannot be opened, and 0 after a
        // normal stop.
        return 2;
    }

    CUsbHandheld handheld(options->faults);
    if (options->verbose)
        handheld.log = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    if (!options->outDir.empty()) {
        // The callback captures options by reference; options lives until main returns, which is
        // after server.Run.
        handheld.onFinished = [&](const ReceivedPackage& package) {
            if (!WritePieceFiles(options->outDir, package))
                std::fprintf(stderr, "ovalo-handheld-sim: cannot write the pieces to %s\n",
                             options->outDir.c_str());
        };
    }

    CUsbServer server(handheld, options->server);
    if (!server.Listen(error)) {
        std::fprintf(stderr, "ovalo-handheld-sim: cannot listen on port %u: %s\n",
                     options->server.port, error.c_str());
        return 1;
    }
    g_pServer = &server;
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGINT, OnStopSignal);
    // Prints the port reported by the server, which may differ from the requested one when 0 asked
    // for any. The flush makes the line visible at once to a process reading the pipe.
    std::printf("listening on %u\n", server.Port());
    std::fflush(stdout);

    server.Run();
    g_pServer = nullptr;
    return 0;
}
