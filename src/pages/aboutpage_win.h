// The about page: the product picture on a grey background.
#pragma once

#include "pagehost/hosted_page_win.h"
#include "winui/gdiplus.h"

#include <memory>

class CAboutPage : public CHostedPage {
  public:
    enum { IDD = 220 };
    explicit CAboutPage(IPageHost& host) : CHostedPage(IDD, host) {}

  protected:
    bool OnEraseBkgnd(HDC dc) override;

  private:
    // Empty when the resource is missing: the page is then only grey.
    std::unique_ptr<Gdiplus::Bitmap> m_picture;
    bool m_bPictureLoaded = false;
};
