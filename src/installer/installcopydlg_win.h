// The copy page: the child dialog that fills the strip, receives the
// extraction thread's progress and drives the skinned bar.
#pragma once

#include "installer/skinprogress_win.h"
#include "winui/dialog.h"

#include <cstdint>
#include <string>

class CVeltraInstallDlg;

// Posted by the extraction thread; wParam is one of the CopyCode values.
constexpr UINT UM_COPY_PROGRESS = 0x804;

enum CopyCode : WPARAM {
    kCopyOpened = 1, // lParam: bar step per entry
    kCopyEntryDone = 2,
    kCopyAllDone = 3, // lParam: bar position
    kCopyEnding = 4,
    kCopyFailed = 5, // the payload could not be read or is empty
};

class CInstallCopyDlg : public CDialog {
  public:
    static constexpr UINT_PTR kTimerId = 1;

    explicit CInstallCopyDlg(CVeltraInstallDlg* mainWindow);

    void StartExtraction(const std::wstring& target);
    // Size of the installed tree in KB, from the payload's entries.
    uint64_t InstalledKb() const;

  protected:
    BOOL OnInitDialog() override;
    std::optional<LRESULT> OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void OnSize(UINT type, int cx, int cy) override;
    bool OnPaint() override;
    bool OnEraseBkgnd(HDC) override { return true; }
    void OnTimer(UINT_PTR id) override;
    bool OnLButtonDown(UINT flags, POINT point) override;
    bool PreTranslateMessage(MSG* msg) override;

  private:
    void OnCopyProgress(WPARAM code, LPARAM value);
    void PumpWaitingMessages();

    CVeltraInstallDlg* m_pMainWindow;
    std::wstring m_strTarget;
    CSkinProgress m_progress;
    bool m_bFinished = false;
    bool m_bRegistering = false;
};
