/*
 * Runs the print page: a report link delivers text, which is appended to an edit box, and buttons
 * print, copy or clear that text. Arrival is signalled by a posted private message, so the link's
 * callback only posts and the window reads the text in its own message handling. Showing or hiding
 * the page, and device changes while it is shown, start and stop the link. The printer object is
 * used in the order SetTitle, SelectPrinter, then PrintText only when a printer was chosen.
 */
#include "print/printpage_win.h"

#include "config/config_names.h"
#include "config/profile.h"
#include "print/diagsystemprinter_win.h"
#include "print/print_page_layout.h"
#include "textlib/codepage.h"
#include "textlib/textlookup.h"
#include "winui/font.h"

#include <cstring>

namespace {

constexpr int kIdReport = 1034;
constexpr int kIdPrint = 1035;
constexpr int kIdClear = 1036;
constexpr int kIdCopy = 1037;
constexpr unsigned char kTextPrint = 0x10;
constexpr unsigned char kTextClear = 0x11;
constexpr unsigned char kTextCopy = 0x0B;
const wchar_t kDocumentTitle[] = L"OvaloZP75";

ProbeBytes ConfiguredProbe() {
    const std::wstring text =
        CProfile::GetString(kConfigFile, kSettingSection, kReportProbeKey, kDefaultReportProbeText);
    // A missing or unparsable setting falls back to the built-in probe bytes.
    return ParseProbeBytes(text).value_or(kDefaultReportProbe);
}

void Place(HWND control, const ControlPlace& place) {
    ::MoveWindow(control, place.x, place.y, place.width, place.height, TRUE);
}

// A movable global block holding `size` bytes, for the clipboard.
HGLOBAL GlobalCopy(const void* bytes, std::size_t size) {
    // The clipboard expects a movable global block; it stays the caller's until SetClipboardData
    // takes it.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block)
        return nullptr;
    if (void* target = ::GlobalLock(block)) {
        std::memcpy(target, bytes, size);
        ::GlobalUnlock(block);
        return block;
    }
    ::GlobalFree(block);
    return nullptr;
}

} // namespace

// The link is built with the configured probe, so changing that setting only takes effect for a
// page constructed afterwards.
CPrintPage::CPrintPage(IPageHost& host)
    : CHostedPage(IDD, host), m_pPrinter(std::make_unique<CDiagSystemPrinter>()),
      m_link(SystemReportLinkPlatform(), ConfiguredProbe()) {}

CPrintPage::~CPrintPage() = default;

BOOL CPrintPage::OnInitDialog() {
    CHostedPage::OnInitDialog();
    // OnSize and the text handlers check this handle, since a resize can arrive before the dialog
    // is initialised.
    m_hReport = GetDlgItem(kIdReport);
    // Reports grow past the edit box's default 32767 characters.
    ::SendMessageW(m_hReport, EM_SETLIMITTEXT, 0, 0);
    // One shared bold font for the box and all three buttons; without it the controls keep their
    // dialog font.
    if (HFONT font = SharedFontHandle(SharedFont::Bold20))
        for (int id : {kIdReport, kIdPrint, kIdClear, kIdCopy})
            ::SendDlgItemMessageW(m_hWnd, id, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    SetDlgItemText(kIdPrint, StdText(kTextPrint));
    SetDlgItemText(kIdClear, StdText(kTextClear));
    SetDlgItemText(kIdCopy, StdText(kTextCopy));
    return TRUE;
}

void CPrintPage::OnSize(UINT, int cx, int cy) {
    if (!m_hReport)
        return;
    const PrintPagePlaces places = LayOutPrintPage(cx, cy);
    Place(m_hReport, places.report);
    Place(GetDlgItem(kIdPrint), places.print);
    Place(GetDlgItem(kIdClear), places.clear);
    Place(GetDlgItem(kIdCopy), places.copy);
}

bool CPrintPage::PreTranslateMessage(MSG* msg) {
    // Return starts a new line in the report box; elsewhere it and Escape do nothing.
    // The main window swallows it too, so the box gets it here.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && ::GetFocus() == m_hReport) {
        ::TranslateMessage(msg);
        ::DispatchMessageW(msg);
        return true;
    }
    return CHostedPage::PreTranslateMessage(msg);
}

std::optional<LRESULT> CPrintPage::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    // NotifyReportText posts this message, so the received text is taken and shown in this
    // window's own message handling.
    if (msg == UM_REPORT_TEXT) {
        AppendReceivedText();
        return 0;
    }
    return CHostedPage::OnMessage(msg, wp, lp);
}

bool CPrintPage::OnCommand(WORD id, WORD code, HWND control) {
    switch (id) {
    case kIdPrint:
        Print();
        return true;
    case kIdClear:
        Clear();
        return true;
    case kIdCopy:
        Copy();
        return true;
    default:
        return CHostedPage::OnCommand(id, code, control);
    }
}

void CPrintPage::OnShown(bool shown) {
    m_bShown = shown;
    if (shown) {
        StartReportLink();
        return;
    }
    StopReportLink();
    // Leaving the page empties the report, so text from one visit never carries into the next.
    Clear();
}

void CPrintPage::OnDeviceStateChanged() {
    if (!m_bShown)
        return;
    // Only acts while the page is shown; a hidden page keeps its link stopped whatever the device
    // does.
    if (Host().DeviceConnected())
        StartReportLink();
    else
        StopReportLink();
}

void CPrintPage::StartReportLink() {
    m_link.Start(*this);
}

void CPrintPage::StopReportLink() {
    m_link.Stop();
}

bool CPrintPage::NotifyReportText() {
    // False when the post fails, which tells the link the notification did not go out.
    return ::PostMessageW(m_hWnd, UM_REPORT_TEXT, 0, 0) != FALSE;
}

void CPrintPage::SetModel(const std::wstring& model) {
    // The link is started on this window's thread, so the probe's answer is too.
    Host().SetModelKey(model);
}

void CPrintPage::AppendReceivedText() {
    // TakeText hands over what has arrived since the last call, so repeated notifications do not
    // duplicate text.
    const std::wstring received = m_link.TakeText();
    if (received.empty() || !m_hReport)
        return;
    // Inserted at the end without setting the whole text again; the user's
    // selection stays where it was.
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(m_hReport, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    // Putting the caret at the end length makes EM_REPLACESEL insert rather than replace the
    // user's selection.
    const int length = ::GetWindowTextLengthW(m_hReport);
    ::SendMessageW(m_hReport, EM_SETSEL, length, length);
    ::SendMessageW(m_hReport, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(received.c_str()));
    ::SendMessageW(m_hReport, EM_SETSEL, start, end);
    ::PostMessageW(m_hReport, WM_VSCROLL, SB_BOTTOM, 0);
}

void CPrintPage::Clear() {
    if (m_hReport)
        ::SetWindowTextW(m_hReport, L"");
}

std::wstring CPrintPage::ReportText() const {
    const int length = ::GetWindowTextLengthW(m_hReport);
    // One extra slot for the terminator GetWindowTextW writes; the result is then cut to the count
    // actually copied.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(m_hReport, text.data(), static_cast<int>(text.size()))));
    return text;
}

void CPrintPage::Print() {
    const std::wstring text = ReportText();
    // An empty report opens no print dialog.
    if (text.empty())
        return;
    m_pPrinter->SetTitle(kDocumentTitle);
    // The dialog is owned by the top-level window, not the hosted page; a cancel ends printing
    // here.
    if (!m_pPrinter->SelectPrinter(::GetAncestor(m_hWnd, GA_ROOT)))
        return;
    m_pPrinter->PrintText(text);
}

void CPrintPage::Copy() {
    const std::wstring text = ReportText();
    if (text.empty())
        return;
    if (!::OpenClipboard(m_hWnd))
        return;
    // Emptying is needed to take ownership of the clipboard before placing data on it.
    if (!::EmptyClipboard()) {
        ::CloseClipboard();
        return;
    }
    // Both sizes include the terminating null, which CF_TEXT and CF_UNICODETEXT require.
    const std::string ansi = ToNarrowAnsi(text);
    if (HGLOBAL block = GlobalCopy(ansi.c_str(), ansi.size() + 1))
        ::SetClipboardData(CF_TEXT, block);
    // Beside the ANSI form, so that text outside the code page survives.
    if (HGLOBAL block = GlobalCopy(text.c_str(), (text.size() + 1) * sizeof(wchar_t)))
        ::SetClipboardData(CF_UNICODETEXT, block);
    ::CloseClipboard();
}
