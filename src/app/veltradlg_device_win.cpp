// The main window's device check: identification over the USB transfer
// library, then the system's list of USB devices, shown in the device-state
// line and icon; then every page hears of it. The decisions live in
// device/device_check.h.
#include "app/veltradlg_win.h"

#include "app/resource.h"
#include "device/device_check.h"
#include "device/identify.h"
#include "device/usb_interfaces.h"
#include "device/usb_link.h"
#include "pagehost/hosted_page_win.h"
#include "textlib/textlookup.h"

namespace {

constexpr int kDeviceIconSize = 24;

std::wstring StatusText(const std::vector<TextNumber>& numbers) {
    std::wstring text;
    for (TextNumber number : numbers)
        text += adsGetStdText_CString(StdTextId(number));
    return text;
}

} // namespace

void CVeltraDlg::OnDeviceChange(WPARAM, LPARAM) {
    // DWORD is unsigned long here, not the std::uint32_t that the decision takes.
    std::uint32_t lastDeviceEvent = m_dwLastDeviceEvent;
    const bool keepKnown = NoteDeviceCheck(lastDeviceEvent, ::GetTickCount());
    m_dwLastDeviceEvent = lastDeviceEvent;
    Identify(keepKnown);
    const bool present = FindHandheldInterface(ListUsbDeviceInterfacePaths());
    if (present)
        g_nLinkMode = kLinkModeUsbSeen;

    const DeviceView view = DecideDeviceView(present, m_strModel);
    m_bConnected = view.connected;
    SetDlgItemText(IDC_DEVICE_STATE, StatusText(view.status));
    for (const auto& page : m_aPages)
        page->OnDeviceStateChanged();

    const RECT icon{m_ptDeviceIcon.x, m_ptDeviceIcon.y, m_ptDeviceIcon.x + kDeviceIconSize,
                    m_ptDeviceIcon.y + kDeviceIconSize};
    ::InvalidateRect(m_hWnd, &icon, TRUE);
}

void CVeltraDlg::Identify(bool keepKnown) {
    CUsbLink link;
    const std::optional<ModelState> state =
        IdentifyOutcome(IdentifyHandheld(link) == Identification::Supported, keepKnown, m_strModel);
    if (!state)
        return;
    m_strModel = state->model;
    SetDlgItemText(IDC_DEVICE_STATE, adsGetStdText_CString(StdTextId(state->status)));
}
