/*
 * Builds and runs the main window. The constructor creates the six hosted pages and starts
 * decoding the window's PNG resources. OnInitDialog then creates the page windows, sets texts and
 * fonts, takes the decoded images, shows the update page, runs the first device check and sets
 * caption buttons and version text. OnSize lays out page buttons and status controls, and OnPaint
 * falls back to that layout itself when no OnSize came after initialisation. A press in the client
 * area drags the window and may switch pages through PressPageButton and ShowPage, which recolour
 * labels and tell pages they were shown or hidden. The class also serves the pages as their host.
 */
#include "app/veltradlg_win.h"

#include "app/page_bar.h"
#include "app/resource.h"
#include "app/veltraapp_win.h"
#include "app/version_text.h"
#include "config/config_names.h"
#include "controls/clrbutton_win.h"
#include "dtc/searchdtcpage_win.h"
#include "pages/aboutpage_win.h"
#include "pages/mannualpage_win.h"
#include "pages/settingpage_win.h"
#include "print/printpage_win.h"
#include "textlib/codepage.h"
#include "textlib/languageinfo.h"
#include "textlib/textlookup.h"
#include "update/updatepage_win.h"
#include "winui/buffered_paint.h"
#include "winui/page.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr unsigned char kTextTitle = 0x00;
constexpr unsigned char kTextNotice = 0x13;
constexpr unsigned char kTextDeviceAbsent = 0x3A;
constexpr unsigned char kTextCloseWhileBusy = 0x51;
const wchar_t kBusyCaption[] = L"OvaloZP75";

constexpr UINT kIconResource = 128;
constexpr UINT_PTR kTroubleCodeTimer = 1;
constexpr UINT kHeaderBandResource = 133;
constexpr UINT kDeviceConnectedResource = 139;
constexpr UINT kDeviceAbsentResource = 140;
constexpr UINT kFooterBandResource = 218;
constexpr UINT kCloseStripResource = 201;
constexpr UINT kMinimizeStripResource = 202;

constexpr COLORREF kLabelNormal = 0;    // black
constexpr COLORREF kLabelCurrent = 255; // red
constexpr COLORREF kLabelBackGrey = RGB(187, 187, 187);
constexpr COLORREF kVersionColor = RGB(255, 255, 255);

RECT ToRect(const LayoutRect& rc) {
    return {rc.left, rc.top, rc.right, rc.bottom};
}

LayoutRect ToLayout(const RECT& rc) {
    return {rc.left, rc.top, rc.right, rc.bottom};
}

void MoveItem(HWND dialog, int id, const LayoutRect& rc) {
    ::MoveWindow(::GetDlgItem(dialog, id), rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
}

void ShowItem(HWND dialog, int id, bool show) {
    ::ShowWindow(::GetDlgItem(dialog, id), show ? SW_SHOW : SW_HIDE);
}

// A font that failed to be created leaves the control with its current font.
void SetItemFont(HWND dialog, int id, const CFont* font) {
    if (font)
        ::SendDlgItemMessageW(dialog, id, WM_SETFONT,
                              reinterpret_cast<WPARAM>(font->GetSafeHandle()), TRUE);
}

// In the work area of the monitor that holds the window.
void CentreOnMonitor(HWND wnd) {
    RECT window{};
    ::GetWindowRect(wnd, &window);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    // If no monitor information is available, the window stays where it is.
    if (!::GetMonitorInfoW(::MonitorFromWindow(wnd, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    // Example: a work area from 0 to 1920 and a window 800 wide give left = 0 + (1920 - 800) / 2 =
    // 560.
    const RECT& area = monitor.rcWork;
    ::SetWindowPos(wnd, nullptr,
                   area.left + (area.right - area.left - (window.right - window.left)) / 2,
                   area.top + (area.bottom - area.top - (window.bottom - window.top)) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Draws a decoded image stretched into rc with GDI+.
void DrawImage(HDC dc, Gdiplus::Image* image, const LayoutRect& rc) {
    if (!image)
        return;
    Gdiplus::Graphics graphics(dc);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.DrawImage(image, rc.left, rc.top, rc.Width(), rc.Height());
}

// These are the ids that LoadImages later takes back from the preloader. The header band is left
// out because it is loaded as a GDI bitmap for StretchBlt.
std::vector<UINT> MainWindowImages() {
    std::vector<UINT> ids{kFooterBandResource, kDeviceConnectedResource, kDeviceAbsentResource};
    for (const PageButtonInfo& button : kPageButtons)
        ids.push_back(static_cast<UINT>(button.icon));
    return ids;
}

} // namespace

// m_imagePreload is initialised before the body runs, so decoding starts before any page object
// exists. Page() dereferences slots unchecked, so every index it is called with must be filled
// here.
CVeltraDlg::CVeltraDlg() : CDialog(IDD_OVALOHD_DIALOG), m_imagePreload(MainWindowImages()) {
    m_aPages[kPageUpdate] = std::make_unique<CUpdatePage>(*this);
    m_aPages[kPagePrint] = std::make_unique<CPrintPage>(*this);
    m_aPages[kPageSearch] = std::make_unique<CSearchDtcPage>(*this);
    m_aPages[kPageManual] = std::make_unique<CMannualPage>(*this);
    m_aPages[kPageSettings] = std::make_unique<CSettingPage>(*this);
    m_aPages[kPageAbout] = std::make_unique<CAboutPage>(*this);
}

CVeltraDlg::~CVeltraDlg() = default;

CHostedPage& CVeltraDlg::Page(int page) const {
    return *m_aPages[static_cast<std::size_t>(page)];
}

BOOL CVeltraDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_hIcon = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconResource));
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    CentreOnMonitor(m_hWnd);

    // CreatePages also stores m_rcClient, which CreateCaptionButtons and the layout fallback in
    // OnPaint read later.
    CreatePages();
    ::MoveWindow(GetDlgItem(IDC_PICTURE_PLACE), 0, 0, 0, 0, TRUE);
    SetTextsAndFonts();
    LoadImages();
    // m_nCurrentPage is still -1, so the update page counts as a change and is shown.
    PressPageButton(kPageUpdate);
    OnDeviceChange(0, 0);
    MakeUpdateFolder();

    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    // Example: "C:\App\prog.exe" becomes "C:\App\". Without any backslash, find_last_of gives
    // npos, npos + 1 wraps to 0, and the whole string is erased.
    m_strProgramFolder.assign(path, length);
    m_strProgramFolder.erase(m_strProgramFolder.find_last_of(L'\\') + 1);

    // OnSize returns early until the close button exists, so no layout happens before this point.
    CreateCaptionButtons();
    ReadVersionText();
    // Lets OnPaint run the layout itself if no OnSize has come since.
    m_nInitDone = 1;
    return TRUE;
}

void CVeltraDlg::CreatePages() {
    // Created in this order; shown by page index.
    const int order[] = {kPageUpdate,   kPageSearch, kPageManual,
                         kPageSettings, kPagePrint,  kPageAbout};
    for (int page : order) {
        CDialog& dialog = Page(page);
        dialog.Create(dialog.TemplateId(), this);
    }

    // Read once here. OnSize does not update it, so caption buttons, footer band and the
    // paint-time layout all use this size.
    m_rcClient = GetClientRect();
    const RECT pageRect = ToRect(PageRect(ToLayout(m_rcClient)));
    for (int page = 0; page < kPageCount; ++page) {
        CDialog& dialog = Page(page);
        // The resource number as control number lets tools tell the pages apart.
        ::SetWindowLongPtrW(dialog.m_hWnd, GWLP_ID, static_cast<LONG_PTR>(dialog.TemplateId()));
        // Every page gets the same rectangle; only visibility tells them apart.
        dialog.MoveWindow(pageRect, true);
    }
}

void CVeltraDlg::SetTextsAndFonts() {
    SetWindowText(StdText(kTextTitle));
    SetDlgItemText(IDC_NOTICE_LINE, StdText(kTextNotice));
    SetDlgItemText(IDC_DEVICE_STATE, StdText(kTextDeviceAbsent));
    SetItemFont(m_hWnd, IDC_STATUS_LINE, g_pFontBold16);
    SetItemFont(m_hWnd, IDC_NOTICE_LINE, g_pFontBold16);
    SetItemFont(m_hWnd, IDC_DEVICE_STATE, g_pFontBold20);
}

void CVeltraDlg::LoadImages() {
    for (int page = 0; page < kPageCount; ++page)
        m_aPageImages[page] = m_imagePreload.Take(static_cast<UINT>(kPageButtons[page].icon));
    m_pFooterBand = m_imagePreload.Take(kFooterBandResource);
    m_pDeviceConnected = m_imagePreload.Take(kDeviceConnectedResource);
    m_pDeviceAbsent = m_imagePreload.Take(kDeviceAbsentResource);
    // A failed load leaves the handle empty, and DrawBackground then skips the band.
    m_hHeaderBand.reset(static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr),
                                                          MAKEINTRESOURCEW(kHeaderBandResource),
                                                          IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
}

void CVeltraDlg::CreateCaptionButtons() {
    const DWORD style = WS_CHILD | WS_VISIBLE;
    // The minimise button's place is derived from the close button's rectangle.
    const LayoutRect close = CloseButtonRect(ToLayout(m_rcClient));
    m_pCloseButton = std::make_unique<ClrButton>();
    if (m_pCloseButton->Create(style, ToRect(close), this, IDC_CLOSE_BUTTON))
        m_pCloseButton->SetImage(kCloseStripResource);
    m_pMinimizeButton = std::make_unique<ClrButton>();
    if (m_pMinimizeButton->Create(style, ToRect(MinimizeButtonRect(close)), this,
                                  IDC_MINIMIZE_BUTTON))
        m_pMinimizeButton->SetImage(kMinimizeStripResource);
    for (const auto* button : {m_pCloseButton.get(), m_pMinimizeButton.get()}) {
        button->ShowWindow(SW_SHOW);
        ::UpdateWindow(button->m_hWnd);
    }
}

// The relative path resolves against the current directory, not the program folder. A failing
// CreateDirectoryW is ignored.
void CVeltraDlg::MakeUpdateFolder() const {
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW(L"update\\*.*", &found);
    if (search != INVALID_HANDLE_VALUE) {
        ::FindClose(search);
        return;
    }
    ::CreateDirectoryW(L"update", nullptr);
}

void CVeltraDlg::ReadVersionText() {
    std::ifstream file(L"version.txt", std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(file),
                              std::istreambuf_iterator<char>()};
    // A missing file reads as empty content, which gives an empty version text, and DrawBackground
    // then draws no version text.
    m_strVersion = ToWideAnsi(FirstNonEmptyLine(content));
}

std::optional<LRESULT> CVeltraDlg::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_QUERYDRAGICON:
        return reinterpret_cast<LRESULT>(m_hIcon);
    case WM_DEVICECHANGE:
        OnDeviceChange(wp, lp);
        return TRUE;
    // wParam carries the result posted by the identification thread, so OnIdentified runs on the
    // window thread.
    case UM_DEVICE_IDENTIFIED:
        OnIdentified(static_cast<Identification>(wp));
        return 0;
    case UM_BUTTON_CLICKED:
        OnCaptionButton(wp);
        return 0;
    default:
        return CDialog::OnMessage(msg, wp, lp);
    }
}

// Close goes through WM_CLOSE, so OnClose can still ask before closing while busy.
void CVeltraDlg::OnCaptionButton(WPARAM id) {
    if (id == IDC_CLOSE_BUTTON)
        SendMessage(WM_CLOSE);
    else if (id == IDC_MINIMIZE_BUTTON)
        ShowWindow(SW_MINIMIZE);
}

bool CVeltraDlg::PreTranslateMessage(MSG* msg) {
    // Neither key may close the window.
    return IsDialogEndKey(*msg) || CDialog::PreTranslateMessage(msg);
}

// Returns before the caption buttons exist; OnPaint lays out later in that case.
void CVeltraDlg::OnSize(UINT, int cx, int cy) {
    if (!m_pCloseButton)
        return;
    m_aButtonRect = LayOutPageButtons(cy);
    // An empty rectangle shrinks both lines to zero size at the origin.
    MoveItem(m_hWnd, IDC_STATUS_LINE, {});
    MoveItem(m_hWnd, IDC_NOTICE_LINE, {});
    MoveItem(m_hWnd, IDC_DEVICE_STATE, DeviceStateRect(cx, cy));
    const LayoutPoint icon = DeviceIconPosition(cy);
    m_ptDeviceIcon = {icon.x, icon.y};
    // Tells OnPaint that its layout fallback is no longer needed.
    m_nLayoutDone = 1;
}

bool CVeltraDlg::OnEraseBkgnd(HDC dc) {
    const RECT client = GetClientRect();
    return winui::PaintBuffered(dc, client, [&](HDC memory) { DrawBackground(memory, client); });
}

// Drawn in order: fill, header band, version text on top.
void CVeltraDlg::DrawBackground(HDC dc, const RECT& client) const {
    // Filled even without a version text, so that no stale pixels show.
    winui::UniqueBrush back(::CreateSolidBrush(m_clrLabelBack));
    ::FillRect(dc, &client, back.get());

    const LayoutRect band = HeaderBandRect(ToLayout(client));
    if (m_hHeaderBand) {
        BITMAP info{};
        ::GetObjectW(m_hHeaderBand.get(), sizeof(info), &info);
        winui::UniqueDc source(::CreateCompatibleDC(dc));
        // Declared after source, so the selection is undone before the memory DC is deleted.
        winui::ScopedSelect select(source.get(), m_hHeaderBand.get());
        ::StretchBlt(dc, band.left, band.top, band.Width(), band.Height(), source.get(), 0, 0,
                     info.bmWidth, info.bmHeight, SRCCOPY);
    }
    if (m_strVersion.empty() || !g_pFontBoldItalic20)
        return;
    RECT text = ToRect(VersionTextRect(ToLayout(client)));
    winui::ScopedSelect font(dc, g_pFontBoldItalic20->GetSafeHandle());
    ::SetTextColor(dc, kVersionColor);
    ::SetBkMode(dc, TRANSPARENT);
    // The place is lower than the font: clipping would cut the text's foot.
    ::DrawTextW(dc, m_strVersion.c_str(), static_cast<int>(m_strVersion.size()), &text, DT_NOCLIP);
}

bool CVeltraDlg::OnPaint() {
    if (PaintMinimisedIcon(m_hIcon))
        return true;
    // Example: with m_rcClient from 0,0 to 800,600, the fallback lays out for cx 800 and cy 600.
    if (!m_nLayoutDone) {
        if (!m_nInitDone)
            return false; // the default handling validates the window
        OnSize(SIZE_RESTORED, m_rcClient.right - m_rcClient.left,
               m_rcClient.bottom - m_rcClient.top);
    }
    winui::PaintScope paint(m_hWnd);
    // Each page button is drawn with its own label colour from m_aLabelColor.
    for (int page = 0; page < kPageCount; ++page)
        DrawPageButton(paint.dc(), m_aPageImages[page].get(), StdText(kPageButtons[page].label),
                       m_aButtonRect[page], page);
    if (m_nStatusShown)
        DrawStatusArea(paint.dc());
    return true;
}

void CVeltraDlg::DrawPageButton(HDC dc, Gdiplus::Image* image, const std::wstring& label,
                                const LayoutRect& rc, int page) const {
    DrawImage(dc, image, PageIconRect(rc));
    // Without the shared font only the icon is drawn.
    if (!g_pFontBold20)
        return;

    LayoutRect place = PageLabelRect(rc);
    winui::ScopedSelect font(dc, g_pFontBold20->GetSafeHandle());
    ::SetBkColor(dc, m_clrLabelBack);
    ::SetTextColor(dc, m_aLabelColor[page]);
    ::SetBkMode(dc, OPAQUE);

    SIZE extent{};
    ::GetTextExtentPoint32W(dc, label.c_str(), static_cast<int>(label.size()), &extent);
    const int lines = LabelLineCount(extent.cx, place.Width());
    // Labels wider than their place are broken and centred by DrawTextW. A single-line label is
    // centred through CentredLabelRect using its measured width.
    if (lines > 1) {
        const std::wstring broken = BreakLabel(label, lines);
        RECT text = ToRect(place);
        ::DrawTextW(dc, broken.c_str(), static_cast<int>(broken.size()), &text,
                    DT_CENTER | DT_VCENTER);
        return;
    }
    RECT text = ToRect(CentredLabelRect(place, extent.cx));
    ::DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &text, 0);
}

void CVeltraDlg::DrawStatusArea(HDC dc) const {
    const LayoutRect icon{m_ptDeviceIcon.x, m_ptDeviceIcon.y, m_ptDeviceIcon.x + kDeviceIconSide,
                          m_ptDeviceIcon.y + kDeviceIconSide};
    // m_bConnected is set by ApplyDeviceState, which also invalidates the icon's area.
    DrawImage(dc, (m_bConnected ? m_pDeviceConnected : m_pDeviceAbsent).get(), icon);
    // The footer band's height comes from the bitmap itself.
    if (m_pFooterBand)
        DrawImage(
            dc, m_pFooterBand.get(),
            FooterBandRect(ToLayout(m_rcClient), static_cast<int>(m_pFooterBand->GetHeight())));
}

bool CVeltraDlg::OnLButtonDown(UINT, POINT point) {
    // Any press in the client area drags the window; the move loop returns
    // once the button is released.
    POINT screen = point;
    ::ClientToScreen(m_hWnd, &screen);
    // SendMessage stays in the move loop until release, so the button test below uses the original
    // press point in client coordinates.
    SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
    const int page = PageButtonAt(m_aButtonRect, point.x, point.y);
    // A press outside every page button gives a negative index and leaves the page unchanged.
    if (page >= 0)
        PressPageButton(page);
    return false;
}

void CVeltraDlg::PressPageButton(int page) {
    if (page == m_nCurrentPage)
        return;
    ShowItem(m_hWnd, IDC_STATUS_LINE, true);
    ShowItem(m_hWnd, IDC_DEVICE_STATE, true);
    ShowItem(m_hWnd, IDC_NOTICE_LINE, false);
    // Shows the status and device lines and hides the notice line.
    m_nStatusShown = 1;
    // Before the page is shown, so that a page can say something more specific.
    if (const auto status = kPageButtons[page].statusText)
        SetStatusText(StdText(*status));
    ShowPage(page);
}

void CVeltraDlg::ShowPage(int page) {
    // Out-of-range indexes are ignored.
    if (page < 0 || page >= kPageCount)
        return;
    for (int other = 0; other < kPageCount; ++other)
        Page(other).ShowWindow(other == page ? SW_SHOW : SW_HIDE);
    // The picture place is visible only with the update page.
    ShowItem(m_hWnd, IDC_PICTURE_PLACE, page == kPageUpdate);

    const int previous = m_nCurrentPage;
    // On the first call previous is -1, so no label is reset and no page hears OnShown(false).
    if (previous >= 0)
        m_aLabelColor[previous] = kLabelNormal;
    m_aLabelColor[page] = kLabelCurrent;
    m_nCurrentPage = page;
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    // The old page is told first. Because the method is public and may be called with the current
    // page, an unchanged page gets no notification.
    if (previous >= 0 && previous != page)
        Page(previous).OnShown(false);
    if (previous != page)
        Page(page).OnShown(true);
}

void CVeltraDlg::SetStatusText(const std::wstring& text) {
    SetDlgItemText(IDC_STATUS_LINE, text);
}

int CVeltraDlg::LanguageIndex() const {
    // The cast depends on the constructor having put a CSettingPage in the kPageSettings slot.
    return static_cast<const CSettingPage&>(Page(kPageSettings)).LanguageIndex();
}

std::wstring CVeltraDlg::LanguageCode() const {
    const char* code = LanguageOrEnglish(LanguageIndex()).pszUpperCode;
    // Each char becomes one wchar_t by value.
    return std::wstring(code, code + std::char_traits<char>::length(code));
}

void CVeltraDlg::SetLabelBackground() {
    // Takes effect at the next paint of the background and page labels; nothing is invalidated
    // here.
    m_clrLabelBack = kLabelBackGrey;
}

const CFont* CVeltraDlg::Font(SharedFont font) const {
    switch (font) {
    case SharedFont::Bold16:
        return g_pFontBold16;
    case SharedFont::Bold20:
        return g_pFontBold20;
    case SharedFont::BoldItalic20:
        return g_pFontBoldItalic20;
    }
    // Also null when the matching shared font failed to be created.
    return nullptr;
}

// Filled once every window has been painted (timers come after painting):
// the search page is not the first page shown, and its list is the largest
// part of the start.
void CVeltraDlg::LoadTroubleCodes(int language) {
    // SetTimer with an existing id replaces the timer, so several calls before it fires give one
    // delivery with the last language.
    m_nTroubleCodeLanguage = language;
    ::SetTimer(m_hWnd, kTroubleCodeTimer, USER_TIMER_MINIMUM, nullptr);
}

void CVeltraDlg::OnTimer(UINT_PTR id) {
    if (id != kTroubleCodeTimer)
        return;
    ::KillTimer(m_hWnd, kTroubleCodeTimer);
    for (const auto& page : m_aPages)
        page->OnLanguageChanged(m_nTroubleCodeLanguage);
}

CWnd* CVeltraDlg::OwnerWindow() const {
    // The interface method is const but hands out a writable window pointer.
    return const_cast<CVeltraDlg*>(this);
}

void CVeltraDlg::CloseMainWindow() {
    // Posted, so the close and its busy question run after the current handler returns.
    PostMessage(WM_CLOSE);
}

bool CVeltraDlg::OnClose() {
    // Answering No while busy keeps the window open.
    if (m_bBusy && ::MessageBoxW(m_hWnd, StdText(kTextCloseWhileBusy).c_str(), kBusyCaption,
                                 MB_YESNO | MB_ICONQUESTION) == IDNO)
        return true;
    // ExitProcess does not return, so on this path nothing after DoModal in InitInstance runs.
    OnOK();
    // A running transfer is not waited for.
    ::ExitProcess(0);
}
