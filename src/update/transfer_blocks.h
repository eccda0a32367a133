// How the pieces of a package are cut into blocks for the handheld.
#pragma once

#include <cstddef>

namespace transfer {

constexpr std::size_t kFirstBlockSize = 4352;
constexpr std::size_t kSecondBlockSize = 4096;
constexpr std::size_t kMaxBlockCount = 0xFFFF; // the count travels in 16 bits

// Number of blocks a piece of `length` bytes is sent in.
constexpr std::size_t BlockCount(std::size_t length, std::size_t blockSize) {
    return (length + blockSize - 1) / blockSize;
}

} // namespace transfer
