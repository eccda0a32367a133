/*
 * Lists the present USB device interfaces through SetupAPI. It asks for one device-information
 * list of the interface class, walks it by index until enumeration or the detail fetch fails, and
 * copies each device path before the list is destroyed.
 */
#include <windows.h>
// windows.h first: setupapi.h needs its types.
#include <setupapi.h>

#include "device/usb_interfaces.h"

namespace {

// GUID_DEVINTERFACE_USB_DEVICE
constexpr GUID kUsbDeviceInterfaceClass = {
    0xA5DCBF10, 0x6530, 0x11D2, {0x90, 0x1F, 0x00, 0xC0, 0x4F, 0xB9, 0x51, 0xED}};
// A fixed detail buffer: an interface whose detail data does not fit makes the detail call fail,
// and the walk stops there.
constexpr DWORD kDetailBufferBytes = 1024;

} // namespace

std::vector<std::wstring> ListUsbDeviceInterfacePaths() {
    std::vector<std::wstring> paths;
    const HDEVINFO list = SetupDiGetClassDevsW(&kUsbDeviceInterfaceClass, nullptr, nullptr,
                                               DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (list == INVALID_HANDLE_VALUE)
        return paths;
    alignas(SP_DEVICE_INTERFACE_DETAIL_DATA_W) BYTE buffer[kDetailBufferBytes];
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer);
    for (DWORD index = 0;; ++index) {
        SP_DEVICE_INTERFACE_DATA item = {};
        item.cbSize = sizeof(item);
        if (!SetupDiEnumDeviceInterfaces(list, nullptr, &kUsbDeviceInterfaceClass, index, &item))
            break;
        // cbSize must be the size of the fixed structure, not the buffer's size, or the detail
        // call rejects it.
        detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
        if (!SetupDiGetDeviceInterfaceDetailW(list, &item, detail, kDetailBufferBytes, nullptr,
                                              nullptr))
            break;
        paths.emplace_back(detail->DevicePath);
    }
    SetupDiDestroyDeviceInfoList(list);
    return paths;
}
