// The skinned progress bar: a child window laid over a host control, painted
// from the nine cells of the skin bitmap through an off-screen bitmap, with
// the percentage written across it.
#pragma once

#include "installer/strip_state.h"
#include "winui/custom_wnd.h"
#include "winui/handles.h"

class CSkinProgress : public CCustomWnd {
  public:
    CSkinProgress() = default;
    ~CSkinProgress() override;
    CSkinProgress(const CSkinProgress&) = delete;
    CSkinProgress& operator=(const CSkinProgress&) = delete;

    // Laid over host, a control of parent. The skin bitmap is copied; the
    // caller keeps its own.
    bool Create(CWnd* parent, HWND host, HBITMAP skin);
    void SetShowPercent(bool show);
    int SetStep(int step);
    int StepIt();
    int SetPos(int position, bool refresh = true);
    int GetPos() const { return m_state.Position(); }
    void Refresh();

  protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void PrepareSkin(HBITMAP skin, int height);
    void Paint(HDC target);
    RECT HostRect() const;

    installer::StripState m_state;
    HWND m_hHost = nullptr;
    bool m_bShowPercent = false;
    winui::UniqueFont m_font;
    winui::UniqueBitmap m_cells; // the nine cells at the bar's inner height
    RECT m_rcLast{};
    installer::StripGeometry m_lastGeometry{};
    int m_lastRaw = -1;
    std::wstring m_lastText;
};
