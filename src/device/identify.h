// Identification of the plugged-in handheld over its USB transfer interface.
// The main window runs it as:
//   CUsbLink link;
//   if (auto state = IdentifyOutcome(IdentifyHandheld(link) == Identification::Supported,
//                                    keepKnown, m_strModel))
//       { m_strModel = state->model; show state->status; }
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "device/device_texts.h"
#include "device/usb_link.h"

enum class Identification {
    Supported,   // the reply names the supported model
    Unsupported, // another model, or no fitting reply
    NoLibrary,   // the USB library (or one of its functions) is missing
};

// Opens the link, sends the identification frame, closes the link.
Identification IdentifyHandheld(IUsbLink& link);

// True for a reply of exactly 16 bytes whose text (bytes 3 to 14, up to the
// first zero byte) starts with the model code.
bool IsSupportedModelReply(const std::uint8_t* reply, int count);

struct ModelState {
    std::wstring model; // model key, empty when none is identified
    TextNumber status;  // device-state text to show
};

// The model key and status text after an identification, or nothing when the
// known model is kept: keepKnown spares a model found shortly before from a
// failed identification.
std::optional<ModelState> IdentifyOutcome(bool identified, bool keepKnown,
                                          const std::wstring& currentModel);
