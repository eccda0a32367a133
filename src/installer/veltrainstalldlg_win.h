// Main window of the installer: a caption-less strip that carries the copy
// page, runs the copy and, when the bar is full, registers the suite.
#pragma once

#include "installer/installcopydlg_win.h"
#include "installer/shell_links_win.h"
#include "winui/dialog.h"

#include <string>

class CVeltraInstallDlg : public CDialog {
  public:
    CVeltraInstallDlg();

    // Called by the copy page at the end of the extraction.
    void PrepareLinks(const std::wstring& target);
    // Called by the copy page when the bar is full; ends the installer.
    void FinishInstallation();
    // While the quit question is open the installation must not complete
    // under it, so the bar's closing climb waits.
    bool IsAskingToQuit() const { return m_bAskingToQuit; }

  protected:
    BOOL OnInitDialog() override;
    std::optional<LRESULT> OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    bool OnPaint() override;
    bool OnLButtonDown(UINT flags, POINT point) override;
    bool OnClose() override;
    bool PreTranslateMessage(MSG* msg) override;

  private:
    void StartCopy();

    std::wstring m_strProgramFiles; // with a trailing backslash
    std::wstring m_strRoot;         // the installation root, from code 4
    CInstallCopyDlg m_copyPage;
    installer::ShellLink m_programLink;
    installer::ShellLink m_uninstallLink;
    HICON m_hIcon = nullptr;
    bool m_bAskingToQuit = false;
};
