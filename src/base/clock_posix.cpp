/*
 * Provides the system clock for the native build: a steady-clock millisecond count cut to 32 bits,
 * so it wraps as the Windows tick count does, and a thread sleep.
 */
#include "base/clock.h"

#include <chrono>
#include <thread>

namespace {

class CSteadyClock final : public IClock {
  public:
    std::uint32_t TickCount() override {
        using namespace std::chrono;
        return static_cast<std::uint32_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    void Sleep(std::uint32_t milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

} // namespace

IClock& SystemClock() {
    static CSteadyClock clock;
    return clock;
}
