// Binding of the outside USB transfer library hxUSBDev.dll.
//
// The library is loaded on the first open link and released when the last
// open link closes, so a link on one thread never loses the library under a
// link on another.
#pragma once

#include <mutex>
#include <optional>

#if defined(_WIN32)
#define OVALO_STDCALL __stdcall
#else
#define OVALO_STDCALL
#endif

// hxUSB_WriteData and hxUSB_ReadData: (pipe, bytes, length, time-out in ms)
// -> byte count, 0 when nothing came (read only), -1 on failure.
using UsbTransferFn = int(OVALO_STDCALL*)(int pipe, void* bytes, int length, int timeoutMs);

constexpr wchar_t kUsbLibraryName[] = L"hxUSBDev.dll";
constexpr char kUsbReadExport[] = "hxUSB_ReadData";
constexpr char kUsbWriteExport[] = "hxUSB_WriteData";

// The system's library loader.
class IUsbLibraryLoader {
  public:
    using Module = void*;

    virtual ~IUsbLibraryLoader() = default;
    virtual Module Load(const wchar_t* name) = 0;                       // null when missing
    virtual UsbTransferFn Resolve(Module module, const char* name) = 0; // null when missing
    virtual void Free(Module module) = 0;
};

struct UsbFunctions {
    UsbTransferFn read = nullptr;
    UsbTransferFn write = nullptr;
};

class CUsbBinding {
  public:
    explicit CUsbBinding(IUsbLibraryLoader& loader) : m_loader(loader) {}
    CUsbBinding(const CUsbBinding&) = delete;
    CUsbBinding& operator=(const CUsbBinding&) = delete;

    // Counts one more open link, loading the library and resolving its two
    // functions if no link holds it. Nothing when the library or a function
    // is missing; the functions stay valid until the matching Release.
    std::optional<UsbFunctions> Acquire();
    // Counts one link less; the last one releases the library.
    void Release();
    // Held for one exchange (a write and the reads for its reply), so that
    // links on other threads never put a frame between the two.
    std::mutex& ExchangeLock() { return m_exchange; }

  private:
    IUsbLibraryLoader& m_loader;
    std::mutex m_lock;
    std::mutex m_exchange;
    IUsbLibraryLoader::Module m_module = nullptr;
    UsbFunctions m_functions;
    int m_openLinks = 0;
};

// The program's binding, over the system's loader.
CUsbBinding& DefaultUsbBinding();
