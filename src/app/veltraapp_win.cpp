/*
 * Starts the program. It allows one running copy through a named mutex, refuses to run without a
 * usable text library, and then sets up common controls, GDI+ and the three shared bold fonts. It
 * then runs the main window modally. InitInstance returns FALSE on every path, and ExitInstance
 * stops GDI+, frees the fonts and releases the mutex.
 */
#include "app/veltraapp_win.h"

#include "app/veltradlg_win.h"
#include "base/message_sink.h"
#include "textlib/textlookup.h"

#include <memory>

CFont* g_pFontBold16 = nullptr;
CFont* g_pFontBold20 = nullptr;
CFont* g_pFontBoldItalic20 = nullptr;

namespace {
const wchar_t kInstanceMutex[] = L"morvexTech OvaloHD";

// Returns nullptr when creation fails. The unique_ptr then frees the CFont, and every user of the
// shared fonts checks for null.
CFont* MakeFont(int height, bool italic) {
    auto font = std::make_unique<CFont>();
    if (!font->CreateFont(height, FW_BOLD, italic, L"Arial"))
        return nullptr;
    return font.release();
}

void DeleteFont(CFont*& font) {
    delete font;
    font = nullptr;
}
} // namespace

void CVeltraApp::CreateSharedFonts() {
    g_pFontBold16 = MakeFont(16, false);
    g_pFontBold20 = MakeFont(20, false);
    g_pFontBoldItalic20 = MakeFont(20, true);
}

BOOL CVeltraApp::InitInstance() {
    SetMessageCaption(L"OvaloHD");
    m_hMutex = ::CreateMutexW(nullptr, FALSE, kInstanceMutex);
    // GetLastError is read straight after CreateMutexW. A second copy therefore returns without
    // any message.
    if (::GetLastError() == ERROR_ALREADY_EXISTS)
        return FALSE;

    if (!TextLibraryUsable()) { // missing, cut or damaged alike
        ::MessageBoxW(nullptr, L"Language error", L"ERROR", MB_OK | MB_ICONERROR);
        return FALSE;
    }

    INITCOMMONCONTROLSEX controls{sizeof(controls), 0xFF};
    ::InitCommonControlsEx(&controls);
    CWinApp::InitInstance();
    m_gdiplus.Start();
    CreateSharedFonts();

    auto dlg = std::make_unique<CVeltraDlg>();
    // m_pMainWnd points at the dialog only while DoModal runs. It is cleared before dlg is
    // destroyed at the end of the scope.
    m_pMainWnd = dlg.get();
    dlg->DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}

int CVeltraApp::ExitInstance() {
    m_gdiplus.Stop();
    DeleteFont(g_pFontBold16);
    DeleteFont(g_pFontBold20);
    DeleteFont(g_pFontBoldItalic20);
    // The handle itself stays open until the process ends, so that a copy
    // started during shutdown still finds the mutex and ends silently.
    if (m_hMutex)
        ::ReleaseMutex(m_hMutex);
    return 0;
}
