// Native stand-ins for the system services behind the USB link. The native
// build has no USB transfer library, so its links never open.
#include <chrono>
#include <thread>

#include "device/clock.h"
#include "device/usb_library.h"

namespace {

class CAbsentLibraryLoader final : public IUsbLibraryLoader {
  public:
    Module Load(const wchar_t*) override { return nullptr; }
    UsbTransferFn Resolve(Module, const char*) override { return nullptr; }
    void Free(Module) override {}
};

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

CUsbBinding& DefaultUsbBinding() {
    static CAbsentLibraryLoader loader;
    static CUsbBinding binding(loader);
    return binding;
}
