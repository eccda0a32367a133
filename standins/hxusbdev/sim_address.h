// Where the handheld simulator listens.
#pragma once

#include <cstdint>
#include <string>

struct SimAddress {
    std::string host;
    std::uint16_t port;
};

// Reads "host:port" from the environment variable of usb_wire.h. An unset
// variable gives the default address; a missing or bad port the default port.
SimAddress SimAddressFromEnvironment();
