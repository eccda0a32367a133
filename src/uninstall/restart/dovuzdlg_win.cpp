/*
 * Runs the restart helper inside a dialog that is never seen. OnInitDialog shrinks the window to
 * nothing and ends at once unless the command line carries the restart argument. It then blocks
 * while polling the process list until the main program has ended. If it has, a one-second timer
 * later fires OnTimer, which starts the main program again and closes the dialog; if the wait
 * gives up, the dialog closes without a restart. OnMessage and OnPaint only hand out the loaded
 * icon for the minimised window.
 */
#include "uninstall/restart/dovuzdlg_win.h"

#include "uninstall/restart/restart_rule.h"
#include "winui/handles.h"

#include <shellapi.h>
#include <tlhelp32.h>

namespace {

constexpr UINT kIconResource = 128;
constexpr UINT_PTR kRestartTimer = 1;
constexpr UINT kRestartDelayMs = 1000;

// A snapshot that cannot be taken or walked counts as no match.
bool MainProgramListed() {
    // The owned handle closes the snapshot on every return; an invalid handle is released instead,
    // so it is never passed to a close call.
    winui::UniqueKernelHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (snapshot.get() == INVALID_HANDLE_VALUE) {
        snapshot.release();
        return false;
    }
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Process32FirstW(snapshot.get(), &entry); more;
         more = ::Process32NextW(snapshot.get(), &entry))
        if (SameImageName(entry.szExeFile, kMainProgramFile))
            return true;
    return false;
}

} // namespace

BOOL CDovuzDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_hIcon = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconResource));
    ::MoveWindow(m_hWnd, 0, 0, 0, 0, TRUE);

    // Ending with IDCANCEL here means no wait and no restart for a command line without the
    // restart argument.
    if (!IsRestartCommandLine(::GetCommandLineW())) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // Blocks this only thread, before the window is ever shown.
    const RestartWaitResult waited =
        WaitForProgramEnd(MainProgramListed, [](int ms) { ::Sleep(static_cast<DWORD>(ms)); });
    // With the default limits the wait makes at most 101 scans with 200 ms between them, about 20
    // seconds in all, before it gives up.
    if (waited == RestartWaitResult::GaveUp)
        EndDialog(IDCANCEL);
    else
        ::SetTimer(m_hWnd, kRestartTimer, kRestartDelayMs, nullptr);
    return TRUE;
}

void CDovuzDlg::OnTimer(UINT_PTR) {
    ::KillTimer(m_hWnd, kRestartTimer);
    // Resolved against the current directory, the installation folder the
    // main program ran in.
    ::ShellExecuteW(nullptr, L"open", kMainProgramFile, nullptr, nullptr, SW_SHOW);
    EndDialog(IDOK);
}

std::optional<LRESULT> CDovuzDlg::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_QUERYDRAGICON)
        return reinterpret_cast<LRESULT>(m_hIcon);
    return CDialog::OnMessage(msg, wp, lp);
}

bool CDovuzDlg::OnPaint() {
    return PaintMinimisedIcon(m_hIcon);
}
