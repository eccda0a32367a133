// Frames as the program sends them, for driving the simulated handheld.
#pragma once

#include <cstdint>
#include <vector>

#include "device/frame.h"

inline std::vector<std::uint8_t> Command(std::uint8_t code, int p3 = -1, int p5 = -1) {
    CommandFrame frame(code);
    if (p3 >= 0)
        frame.Put16(3, static_cast<std::uint16_t>(p3));
    if (p5 >= 0)
        frame.Put16(5, static_cast<std::uint16_t>(p5));
    return {frame.Bytes().begin(), frame.Bytes().end()};
}

// The data frame of one block: mark, data, zeros up to the full size.
inline std::vector<std::uint8_t> DataFrame(const std::vector<std::uint8_t>& block,
                                           std::size_t blockSize) {
    std::vector<std::uint8_t> frame(blockSize + 8, 0);
    frame[0] = frame[2] = 0x55;
    frame[1] = frame[3] = 0xAA;
    std::copy(block.begin(), block.end(), frame.begin() + 4);
    return frame;
}

inline std::vector<std::uint8_t> Bytes(std::size_t length, std::uint8_t seed) {
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<std::uint8_t>(seed + i * 13 + i / 256);
    return bytes;
}
