// A wrapping millisecond tick count and sleeping. Tests pass a fake so that
// device exchanges and transfers run without real waiting.
#pragma once

#include <cstdint>

class IClock {
  public:
    virtual ~IClock() = default;
    virtual std::uint32_t TickCount() = 0;
    virtual void Sleep(std::uint32_t milliseconds) = 0;
};

// The system's clock.
IClock& SystemClock();
