// A picture button: shows one frame of a PNG image strip for its mouse state
// over the parent's background, and posts UM_BUTTON_CLICKED to the parent
// with its control number when clicked.
#pragma once

#include "controls/clrbutton_state.h"
#include "winui/custom_wnd.h"
#include "winui/gdiplus.h"

#include <memory>

constexpr UINT UM_BUTTON_CLICKED = 0x614;

class ClrButton : public CCustomWnd {
  public:
    ClrButton() = default;

    virtual bool Create(DWORD style, const RECT& rc, CWnd* parent, UINT id);
    // The PNG resource holding the four frames side by side.
    bool SetImage(UINT pngResource);

  protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void Draw(HDC dc);
    bool HasTabStop() const;
    void Redraw() const { Invalidate(false); }

    ClrButtonState m_state;
    bool m_bFocus = false;
    std::unique_ptr<Gdiplus::Bitmap> m_pStrip;
};
