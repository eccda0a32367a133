/*
 * The copy page starts the extraction thread and turns its posted copy codes into movements of the
 * skinned bar. After the last entry it has links prepared and installs the driver files. The
 * kTimerId timer then keeps stepping the bar. Once the bar reaches the strip's upper bound, the
 * main window finishes the installation, and only once. The page also passes left-button drags to
 * the main window and swallows Escape and Enter.
 */
#include "installer/installcopydlg_win.h"

#include "installer/driver_files_win.h"
#include "installer/extraction.h"
#include "installer/extraction_thread_win.h"
#include "installer/resource.h"
#include "installer/strip_state.h"
#include "installer/veltrainstalldlg_win.h"

namespace {

constexpr int kStripWidth = 885;
constexpr int kStripHeight = 20;

} // namespace

CInstallCopyDlg::CInstallCopyDlg(CVeltraInstallDlg* mainWindow)
    : CDialog(IDD_INSTALL_COPY, mainWindow), m_pMainWindow(mainWindow) {}

BOOL CInstallCopyDlg::OnInitDialog() {
    HBITMAP skin = static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr),
                                                     MAKEINTRESOURCEW(IDB_PROGRESS_SKIN),
                                                     IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    // The bitmap is deleted right after Create, so the bar must not keep using this handle.
    m_progress.Create(this, GetDlgItem(IDC_COPY_PROGRESS), skin);
    if (skin)
        ::DeleteObject(skin);
    m_progress.SetShowPercent(true);
    return TRUE;
}

void CInstallCopyDlg::StartExtraction(const std::wstring& target) {
    m_strTarget = target;
    // If the thread cannot start, the failure code is posted to this page, so it takes the same
    // path as an unreadable payload.
    if (!installer::StartExtractionThread(m_hWnd, UM_COPY_PROGRESS, target))
        PostMessage(UM_COPY_PROGRESS, kCopyFailed, 0);
}

uint64_t CInstallCopyDlg::InstalledKb() const {
    // Opens the archive from the resource again on each call and sums its entry sizes.
    std::span<const uint8_t> payload = installer::PayloadResource();
    return installer::PayloadSizeKb(payload.data(), payload.size());
}

std::optional<LRESULT> CInstallCopyDlg::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == UM_COPY_PROGRESS) {
        OnCopyProgress(wp, lp);
        return 0;
    }
    return CDialog::OnMessage(msg, wp, lp);
}

void CInstallCopyDlg::OnCopyProgress(WPARAM code, LPARAM value) {
    switch (code) {
    case kCopyOpened:
        // value is kEntryUnits divided by the entry count, as computed in ExtractPayload.
        m_progress.SetStep(static_cast<int>(value));
        break;
    case kCopyEntryDone:
        m_progress.StepIt();
        // A nested message loop: further copy codes and timer ticks may be handled from inside
        // this call.
        PumpWaitingMessages();
        break;
    case kCopyAllDone:
        m_progress.SetPos(static_cast<int>(value));
        break;
    case kCopyEnding:
        // From here OnTimer steps the bar once per tick toward the upper bound; step 1 sets that
        // pace.
        m_bFinished = true;
        m_pMainWindow->PrepareLinks(m_strTarget);
        m_progress.SetStep(1);
        // The driver files are copied on the UI thread, which handles no messages until it is
        // done.
        installer::InstallDriverFiles(m_strTarget);
        break;
    case kCopyFailed:
        // Nothing was installed; without entries the bar has no steps either.
        ::KillTimer(m_hWnd, kTimerId);
        ::MessageBoxW(
            m_pMainWindow->m_hWnd,
            L"The installation data inside this program cannot be read. Nothing was installed.",
            L"OvaloZP75", MB_OK | MB_ICONERROR);
        // The box is modal, so the installer closes with IDCANCEL only after the user dismisses
        // it; the timer was stopped first so the bar cannot move meanwhile.
        m_pMainWindow->EndDialog(IDCANCEL);
        break;
    default:
        break;
    }
}

// Lets timer ticks, paints and further codes through while an entry is
// reported, as the strip is repainted between entries.
void CInstallCopyDlg::PumpWaitingMessages() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A WM_QUIT taken from the queue is posted again so the outer loop still sees it and ends.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void CInstallCopyDlg::OnSize(UINT, int, int) {
    if (HWND host = GetDlgItem(IDC_COPY_PROGRESS))
        ::MoveWindow(host, 0, 0, kStripWidth, kStripHeight, TRUE);
    m_progress.Refresh();
}

bool CInstallCopyDlg::OnPaint() {
    winui::PaintScope paint(m_hWnd);
    return true;
}

void CInstallCopyDlg::OnTimer(UINT_PTR id) {
    // No stepping while the main window is asking whether to quit, so the bar pauses during that
    // question.
    if (id != kTimerId || m_pMainWindow->IsAskingToQuit())
        return;
    if (m_bFinished)
        m_progress.StepIt();
    // m_bRegistering lets FinishInstallation run only once, even if another tick is already
    // queued.
    if (m_progress.GetPos() >= installer::StripState::kUpper && !m_bRegistering) {
        m_bRegistering = true;
        ::KillTimer(m_hWnd, kTimerId);
        m_pMainWindow->FinishInstallation();
    }
}

bool CInstallCopyDlg::OnLButtonDown(UINT, POINT point) {
    ::SendMessageW(m_pMainWindow->m_hWnd, WM_NCLBUTTONDOWN, HTCAPTION,
                   MAKELPARAM(point.x, point.y));
    return true;
}

bool CInstallCopyDlg::PreTranslateMessage(MSG* msg) {
    // Returning true for Escape and Enter keeps these keys from reaching the dialog's own
    // handling.
    return msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN);
}
