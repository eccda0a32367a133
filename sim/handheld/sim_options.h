// Command line of the handheld simulator.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "handheld_faults.h"
#include "usb_server.h"

// Returned by ParseSimOptions. It starts from these defaults, except the port, which the parser
// first sets to usbwire::kDefaultPort.
struct SimOptions {
    ServerSettings server;
    HandheldFaults faults;
    std::filesystem::path outDir; // empty: received pieces are not written
    bool verbose = false;
};

// Printed for --help and after a command-line error. The busy detail 5, refusal detail 1, one busy
// time and identification length 16 it names are the member initialisers of the fault structures.
constexpr const char* kSimUsage =
    "usage: ovalo-handheld-sim [options]\n"
    "  --port N              TCP port on 127.0.0.1 (default 47520, 0 any)\n"
    "  --out-dir DIR         write first_piece.bin and second_piece.bin of each transfer\n"
    "  --read-wait-cap MS    an empty read waits at most this long\n"
    "  --verbose             log every frame to stderr\n"
    "faults (FRAME is KIND[@N], KIND one of id 0A 0B 06 03 01 data 04 02, N counts from 0):\n"
    "  --busy FRAME[:TIMES[:DETAIL]]  answer busy (0x08, detail 5) TIMES times (1)\n"
    "  --refuse FRAME[:DETAIL]        refuse once (0x08, detail 1)\n"
    "  --silent FRAME                 never answer it during its transfer\n"
    "  --drop-after N                 unplug after the Nth frame of a transfer\n"
    "  --id-text TEXT                 identification text instead of the model code\n"
    "  --id-length N                  length of the identification reply (16)\n"
    "  --hold FRAME:FILE              from FRAME on, while FILE exists, reply late\n";

// Nothing, with the reason in `error`, when the command line is wrong.
std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& arguments,
                                          std::string& error);
