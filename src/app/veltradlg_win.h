// The main window: header band, page bar, device-state line, footer band and
// its own caption buttons around the six pages, one shown at a time. It is
// the host of every page.
#pragma once

#include "app/main_layout.h"
#include "app/page_bar.h"
#include "device/device_check_flow.h"
#include "device/identify.h"
#include "pagehost/page_host.h"
#include "winui/dialog.h"
#include "winui/gdiplus.h"
#include "winui/handles.h"

#include <array>
#include <memory>
#include <string>

// Posted by the identification thread; wParam is the Identification.
constexpr UINT UM_DEVICE_IDENTIFIED = WM_APP + 0x10;

class ClrButton;
class CHostedPage;

class CVeltraDlg : public CDialog, public IPageHost {
  public:
    CVeltraDlg();
    ~CVeltraDlg() override;

    void ShowPage(int page);
    // Folder of the program file, ending in "\".
    const std::wstring& ProgramFolder() const { return m_strProgramFolder; }

    // IPageHost
    void SetStatusText(const std::wstring& text) override;
    bool IsBusy() const override { return m_bBusy; }
    void SetBusy(bool busy) override { m_bBusy = busy; }
    std::wstring ModelKey() const override { return m_strModel; }
    void SetModelKey(const std::wstring& model) override { m_strModel = model; }
    bool DeviceConnected() const override { return m_bConnected; }
    // The settings page's language index, the configured one.
    int LanguageIndex() const override;
    std::wstring LanguageCode() const override;
    const CFont* Font(SharedFont font) const override;
    void SetLabelBackground() override;
    void LoadTroubleCodes(int language) override;
    CWnd* OwnerWindow() const override;
    void CloseMainWindow() override;

    // Written by the device check (and the report link).
    std::wstring m_strModel;
    bool m_bConnected = false;

    bool PreTranslateMessage(MSG* msg) override;

  protected:
    BOOL OnInitDialog() override;
    std::optional<LRESULT> OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void OnSize(UINT type, int cx, int cy) override;
    bool OnPaint() override;
    bool OnEraseBkgnd(HDC dc) override;
    bool OnLButtonDown(UINT flags, POINT point) override;
    bool OnClose() override;
    void OnTimer(UINT_PTR id) override;

    // The device check, run at start and on every WM_DEVICECHANGE.
    void OnDeviceChange(WPARAM event, LPARAM data);
    void OnIdentified(Identification result);
    void ApplyDeviceState();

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
    CHostedPage& Page(int page) const;

    std::wstring m_strVersion;
    int m_nLayoutDone = 0;
    int m_nInitDone = 0;
    RECT m_rcClient{};
    std::unique_ptr<ClrButton> m_pCloseButton;
    std::unique_ptr<ClrButton> m_pMinimizeButton;
    int m_nStatusShown = 1;
    // The trouble-code list waits for the first paint (LoadTroubleCodes).
    int m_nTroubleCodeLanguage = 0;
    bool m_bBusy = false;
    CDeviceCheckFlow m_deviceCheck;
    bool m_bUsbLibraryMissing = false;
    std::wstring m_strProgramFolder;
    POINT m_ptDeviceIcon{-1, -1};
    COLORREF m_clrLabelBack = RGB(255, 255, 255);
    std::array<COLORREF, kPageCount> m_aLabelColor{};
    PageButtonRects m_aButtonRect{};
    int m_nCurrentPage = -1;
    // By PageIndex; each page has this window as its host.
    std::array<std::unique_ptr<CHostedPage>, kPageCount> m_aPages;

    // Decodes the images below while the window and its pages are made.
    winui::PngPreload m_imagePreload;
    // Every page button shows its one icon whether or not its page is current.
    std::array<std::unique_ptr<Gdiplus::Bitmap>, kPageCount> m_aPageImages;
    std::unique_ptr<Gdiplus::Bitmap> m_pFooterBand;
    std::unique_ptr<Gdiplus::Bitmap> m_pDeviceConnected;
    std::unique_ptr<Gdiplus::Bitmap> m_pDeviceAbsent;
    winui::UniqueBitmap m_hHeaderBand;
    HICON m_hIcon = nullptr;
};
