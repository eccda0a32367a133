// Native stand-in for the library loader behind the USB link. The native
// build has no USB transfer library, so its links never open.
#include "device/usb_library.h"

namespace {

class CAbsentLibraryLoader final : public IUsbLibraryLoader {
  public:
    Module Load(const wchar_t*) override { return nullptr; }
    UsbTransferFn Resolve(Module, const char*) override { return nullptr; }
    void Free(Module) override {}
};

} // namespace

CUsbBinding& DefaultUsbBinding() {
    static CAbsentLibraryLoader loader;
    static CUsbBinding binding(loader);
    return binding;
}
