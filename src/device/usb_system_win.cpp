// The system's library loader behind the USB link.
#include <windows.h>

#include "device/usb_library.h"

namespace {

class CSystemLibraryLoader final : public IUsbLibraryLoader {
  public:
    Module Load(const wchar_t* name) override { return LoadLibraryW(name); }

    UsbTransferFn Resolve(Module module, const char* name) override {
        // GetProcAddress gives a generic function pointer; casting through void* turns it into
        // UsbTransferFn, and null stays null.
        return reinterpret_cast<UsbTransferFn>(
            reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name)));
    }

    void Free(Module module) override { FreeLibrary(static_cast<HMODULE>(module)); }
};

} // namespace

// Function-local statics build the loader before the binding that refers to it, once, on the first
// call.
CUsbBinding& DefaultUsbBinding() {
    static CSystemLibraryLoader loader;
    static CUsbBinding binding(loader);
    return binding;
}
