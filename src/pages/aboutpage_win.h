// The about page.
#pragma once

#include "pagehost/hosted_page_win.h"

class CAboutPage : public CHostedPage {
  public:
    enum { IDD = 220 };
    explicit CAboutPage(IPageHost& host) : CHostedPage(IDD, host) {}
};
