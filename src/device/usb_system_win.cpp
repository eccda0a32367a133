// The system services behind the USB link: library loading and the clock.
#include <windows.h>

#include "device/clock.h"
#include "device/usb_library.h"

namespace {

class CSystemLibraryLoader final : public IUsbLibraryLoader {
  public:
    Module Load(const wchar_t* name) override { return LoadLibraryW(name); }

    UsbTransferFn Resolve(Module module, const char* name) override {
        return reinterpret_cast<UsbTransferFn>(
            reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name)));
    }

    void Free(Module module) override { FreeLibrary(static_cast<HMODULE>(module)); }
};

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

CUsbBinding& DefaultUsbBinding() {
    static CSystemLibraryLoader loader;
    static CUsbBinding binding(loader);
    return binding;
}
