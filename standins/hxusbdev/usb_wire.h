// Wire format between the stand-in hxUSBDev.dll and the handheld simulator.
//
// One TCP connection plays one plugged-in handheld. The library connects on
// its first call and reconnects after the connection drops. Every call of an
// export is one request and one answer; all numbers are little-endian.
//
//   write request:  'W', pipe (u8), length (u32), length bytes
//   write answer:   result (i32): bytes taken, or -1 when refused
//   read request:   'R', pipe (u8), capacity (u32), time-out in ms (u32)
//   read answer:    result (i32), then max(result, 0) bytes
//                   result > 0: bytes of the reply; 0: nothing came within
//                   the time-out; -1: failure
//
// A closed connection means the handheld is gone: the library answers -1.
#pragma once

#include <cstdint>

namespace usbwire {

constexpr char kWrite = 'W';
constexpr char kRead = 'R';

constexpr const char* kDefaultHost = "127.0.0.1";
constexpr std::uint16_t kDefaultPort = 47520;
// Environment variable naming the simulator as "host:port"; the default is used when unset.
constexpr const char* kAddressVariable = "OVALO_HANDHELD_SIM";

// The simulator never sends more than this in one read answer.
constexpr std::uint32_t kMaxPayload = 65536;

} // namespace usbwire
