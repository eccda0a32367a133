// The main window's device check: identification over the USB transfer
// library on a thread of its own, then the system's list of USB devices,
// shown in the device-state line and icon; then every page hears of it. The
// decisions live in device/device_check.h and device/device_check_flow.h.
#include "app/veltradlg_win.h"

#include "app/resource.h"
#include "device/device_check.h"
#include "device/identify.h"
#include "device/usb_interfaces.h"
#include "device/usb_link.h"
#include "pagehost/hosted_page_win.h"
#include "textlib/textlookup.h"

#include <memory>

namespace {

constexpr int kDeviceIconSize = 24;

std::wstring StatusText(const std::vector<TextNumber>& numbers) {
    std::wstring text;
    for (TextNumber number : numbers)
        text += adsGetStdText_CString(StdTextId(number));
    return text;
}

// A handheld that never answers holds an identification for 3 x 5 s: never
// on the window thread. The result comes back as UM_DEVICE_IDENTIFIED.
DWORD WINAPI IdentifyWorker(void* parameter) {
    const HWND window = static_cast<HWND>(parameter);
    CUsbLink link;
    const Identification result = IdentifyHandheld(link);
    ::PostMessageW(window, UM_DEVICE_IDENTIFIED, static_cast<WPARAM>(result), 0);
    return 0;
}

} // namespace

void CVeltraDlg::OnDeviceChange(WPARAM, LPARAM) {
    switch (m_deviceCheck.OnEvent(::GetTickCount(), m_bBusy)) {
    case CheckStep::None:
        return; // folded into the check after the running one
    case CheckStep::PresenceOnly:
        ApplyDeviceState();
        return;
    case CheckStep::Identify:
        SetDlgItemText(IDC_DEVICE_STATE, StdText(kTextCheckingDevice));
        if (HANDLE thread = ::CreateThread(nullptr, 0, IdentifyWorker, m_hWnd, 0, nullptr)) {
            ::CloseHandle(thread);
            return;
        }
        CUsbLink link; // no thread to be had: identify here, as a last resort
        OnIdentified(IdentifyHandheld(link));
        return;
    }
}

void CVeltraDlg::OnIdentified(Identification result) {
    m_bUsbLibraryMissing = result == Identification::NoLibrary;
    if (const std::optional<ModelState> state = IdentifyOutcome(
            result == Identification::Supported, m_deviceCheck.KeepKnown(), m_strModel))
        m_strModel = state->model;
    ApplyDeviceState();
}

void CVeltraDlg::ApplyDeviceState() {
    const bool present = FindHandheldInterface(ListUsbDeviceInterfacePaths());
    if (present)
        g_nLinkMode = kLinkModeUsbSeen;

    const DeviceView view = DecideDeviceView(present, m_strModel, m_bUsbLibraryMissing);
    m_bConnected = view.connected;
    SetDlgItemText(IDC_DEVICE_STATE, StatusText(view.status));
    const RECT icon{m_ptDeviceIcon.x, m_ptDeviceIcon.y, m_ptDeviceIcon.x + kDeviceIconSize,
                    m_ptDeviceIcon.y + kDeviceIconSize};
    ::InvalidateRect(m_hWnd, &icon, TRUE);
    // A page may open a box here; device events meanwhile wait for Finish.
    for (const auto& page : m_aPages)
        page->OnDeviceStateChanged();

    if (m_deviceCheck.Finish())
        OnDeviceChange(0, 0);
}
