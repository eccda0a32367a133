#include "update/transfer_clock_win.h"

#include <windows.h>

#include <mmsystem.h>

#include "base/clock.h"

namespace {

class CSystemTransferClock : public ITransferClock {
  public:
    void Sleep(int milliseconds) override {
        SystemClock().Sleep(static_cast<std::uint32_t>(milliseconds));
    }
    // At the default resolution of 15.6 ms, every 1 ms pause of the link
    // would last a whole timer tick.
    void RaiseTimerResolution() override { timeBeginPeriod(1); }
    void RestoreTimerResolution() override { timeEndPeriod(1); }
};

} // namespace

ITransferClock& SystemTransferClock() {
    static CSystemTransferClock clock;
    return clock;
}
