#include "winui/winapp.h"

namespace {
CWinApp* g_pApp = nullptr;
}

CWinApp::CWinApp() {
    g_pApp = this;
}

CWinApp::~CWinApp() {
    if (g_pApp == this)
        g_pApp = nullptr;
}

CWinApp* CWinApp::Current() {
    return g_pApp;
}

int CWinApp::Run(HINSTANCE instance) {
    m_hInstance = instance;
    try {
        InitInstance();
    } catch (...) {
        // Ends like a failed start; ExitInstance releases what was made.
    }
    return ExitInstance();
}
