// Writing the two pieces of an update package into the handheld: a fixed
// sequence of command frames, each piece sent as numbered data blocks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "update/transfer_blocks.h"
#include "update/transfer_ports.h"

namespace transfer {

constexpr std::size_t kDataFrameOverhead = 8; // 55 AA 55 AA, data, zero tail
constexpr int kPauseAfterBeginMs = 1000;
constexpr int kBusyPauseMs = 250;
constexpr int kMaxResends = 3;

} // namespace transfer

// Sends one frame and waits until the handheld accepts it, resending it while
// the handheld says busy. Takes 0x05 as accepted, and the command code + 0x80
// too when acceptEcho is set. On failure it has told the user where the
// protocol asks for it; the caller still closes the link.
bool Exchange(const TransferServices& services, int row, const std::uint8_t* frame, int length,
              int pipe, bool acceptEcho);

// Writes the first piece and the second piece that follows it in memory.
// Reports progress for `row`. Returns 0 when the handheld accepted the last
// frame, -1 otherwise. Each piece must fit into kMaxBlockCount blocks.
int WritePackage(const TransferServices& services, const std::uint8_t* firstPiece,
                 std::size_t firstLength, std::size_t secondLength, int row);
