// Stand-in for the USB transfer library: the handheld is the simulator at
// the other end of a loopback connection (usb_wire.h).
#include "sim_connection.h"

namespace {

CSimConnection g_connection;

} // namespace

extern "C" {

int __stdcall hxUSB_WriteData(int pipe, void* bytes, int length, int timeoutMs) {
    return g_connection.Write(pipe, bytes, length, timeoutMs);
}

int __stdcall hxUSB_ReadData(int pipe, void* buffer, int capacity, int timeoutMs) {
    return g_connection.Read(pipe, buffer, capacity, timeoutMs);
}

} // extern "C"
