// The number NN of a standard text identifier FF 00 00 00 00 NN.
#pragma once

#include <cstdint>

using TextNumber = std::uint8_t;
