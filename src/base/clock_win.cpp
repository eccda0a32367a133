/*
 * Provides the system clock on Windows: GetTickCount, which wraps after about 49.7 days, and the
 * system's Sleep.
 */
#include "base/clock.h"

#include <windows.h>

namespace {

class CSystemClock final : public IClock {
  public:
    std::uint32_t TickCount() override { return GetTickCount(); }
    void Sleep(std::uint32_t milliseconds) override { ::Sleep(milliseconds); }
};

} // namespace

IClock& SystemClock() {
    static CSystemClock clock;
    return clock;
}
