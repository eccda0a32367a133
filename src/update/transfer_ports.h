// What the package transfer needs from its surroundings: the USB link to the
// handheld, a clock, the package's row in the update page's list, and message
// boxes. The program wires them to CUsbLink, the system clock, SendMessage to
// the list and MessageBoxW; tests put fakes behind them.
#pragma once

#include <cstdint>

#include "device/usb_link.h"
#include "update/update_texts.h"

// The reply buffer handed to IUsbLink::Transact holds this many bytes.
constexpr int kTransactBufferSize = 2048;

class ITransferClock {
  public:
    virtual ~ITransferClock() = default;
    virtual void Sleep(int milliseconds) = 0;
    // The transfer paces itself with short sleeps; a coarse system timer
    // would stretch each of them, so the resolution is raised meanwhile.
    virtual void RaiseTimerResolution() = 0;
    virtual void RestoreTimerResolution() = 0;
};

// The package's row in the update page's list. Calls are synchronous: the
// list has shown the change when the call returns.
class IProgressSink {
  public:
    virtual ~IProgressSink() = default;
    virtual void Progress(int row, int percent) = 0;
    virtual void Status(int row, TextNumber text) = 0;
    // "%d%% / %s" of the percentage and the text.
    virtual void PercentStatus(int row, int percent, TextNumber label) = 0;
};

// Message boxes with an OK button; each call returns when the user closed it.
class IAlertSink {
  public:
    virtual ~IAlertSink() = default;
    virtual void Alert(TextNumber text) = 0;
    // "%s\t%s : %d" of kTextFrameRefused, kTextRefusalDetail and the detail code.
    virtual void RefusalAlert(int detail) = 0;
};

struct TransferServices {
    IUsbLink& link;
    ITransferClock& clock;
    IProgressSink& progress;
    IAlertSink& alerts;
};
