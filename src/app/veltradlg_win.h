// The main window: header band, page bar, device-state line, footer band and
// its own caption buttons around the six pages, one shown at a time.
#pragma once

#include "app/main_layout.h"
#include "winui/dialog.h"
#include "winui/gdiplus.h"
#include "winui/handles.h"

#include <array>
#include <memory>
#include <string>

class ClrButton;
class CUpdatePage;
class CPrintPage;
class CSearchDtcPage;
class CMannualPage;
class CSettingPage;
class CAboutPage;

enum PageIndex { kPageUpdate, kPagePrint, kPageSearch, kPageManual, kPageSettings, kPageAbout };
constexpr int kPageCount = 6;

class CVeltraDlg : public CDialog {
  public:
    CVeltraDlg();
    ~CVeltraDlg() override;

    void ShowPage(int page);
    void SetStatusText(const std::wstring& text);
    std::wstring GetLanguageCode() const;
    void SetBusy(int busy) { m_nBusy = busy; }
    int IsBusy() const { return m_nBusy; }
    void SetLabelBackground();
    // Folder of the program file, ending in "\".
    const std::wstring& ProgramFolder() const { return m_strProgramFolder; }

    CUpdatePage& UpdatePage() { return *m_pageUpdate; }

    // Written by the device check (and the report link).
    std::wstring m_strModel;
    bool m_bConnected = false;
    DWORD m_dwLastDeviceEvent = static_cast<DWORD>(-1);

    bool PreTranslateMessage(MSG* msg) override;

  protected:
    BOOL OnInitDialog() override;
    std::optional<LRESULT> OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void OnSize(UINT type, int cx, int cy) override;
    bool OnPaint() override;
    bool OnEraseBkgnd(HDC dc) override;
    bool OnLButtonDown(UINT flags, POINT point) override;
    bool OnClose() override;

    // The device check, run at start and on every WM_DEVICECHANGE.
    void OnDeviceChange(WPARAM event, LPARAM data);
    void Identify(bool keepKnown);

  private:
    void CreatePages();
    void SetTextsAndFonts();
    void LoadImages();
    void CreateCaptionButtons();
    void MakeUpdateFolder() const;
    void ReadVersionText();
    void OnCaptionButton(WPARAM id);
    void PressPageButton(int page);
    void DrawBackground(HDC dc, const RECT& client) const;
    void DrawPageButton(HDC dc, Gdiplus::Image* image, const std::wstring& label,
                        const LayoutRect& rc, int page) const;
    void DrawStatusArea(HDC dc) const;
    CDialog& Page(int page) const;

    std::wstring m_strVersion;
    int m_nLayoutDone = 0;
    int m_nInitDone = 0;
    RECT m_rcClient{};
    std::unique_ptr<ClrButton> m_pCloseButton;
    std::unique_ptr<ClrButton> m_pMinimizeButton;
    int m_nStatusShown = 1;
    int m_nBusy = 0;
    std::wstring m_strProgramFolder;
    POINT m_ptDeviceIcon{-1, -1};
    COLORREF m_clrLabelBack = RGB(255, 255, 255);
    std::array<COLORREF, kPageCount> m_aLabelColor{};
    PageButtonRects m_aButtonRect{};
    int m_nCurrentPage = -1;
    // The configured interface language, fixed for the whole run.
    int m_nLanguage = 0;

    std::unique_ptr<CUpdatePage> m_pageUpdate;
    std::unique_ptr<CPrintPage> m_pagePrint;
    std::unique_ptr<CSearchDtcPage> m_pageSearch;
    std::unique_ptr<CMannualPage> m_pageManual;
    std::unique_ptr<CSettingPage> m_pageSettings;
    std::unique_ptr<CAboutPage> m_pageAbout;

    // Every page button shows its one icon whether or not its page is current.
    std::array<std::unique_ptr<Gdiplus::Bitmap>, kPageCount> m_aPageImages;
    std::unique_ptr<Gdiplus::Bitmap> m_pFooterBand;
    std::unique_ptr<Gdiplus::Bitmap> m_pDeviceConnected;
    std::unique_ptr<Gdiplus::Bitmap> m_pDeviceAbsent;
    winui::UniqueBitmap m_hHeaderBand;
    HICON m_hIcon = nullptr;
};

// The main window of the running program (for pages and the device check).
CVeltraDlg* MainWindow();
