// Text numbers NN of the device-state texts, identifiers FF 00 00 00 00 NN.
#pragma once

#include "textlib/text_number.h"

constexpr TextNumber kTextHandheldConnected = 0x3E;
constexpr TextNumber kTextHandheldAbsent = 0x3A;
// Follows kTextHandheldConnected when the plugged-in model is not known.
constexpr TextNumber kTextModelUnknown = 0x16;
// Follows kTextHandheldConnected when hxUSBDev.dll cannot be used.
constexpr TextNumber kTextUsbLibraryMissing = 0x59;
// The device line while the identification runs.
constexpr TextNumber kTextCheckingDevice = 0x58;
