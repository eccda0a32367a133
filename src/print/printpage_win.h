// The print page: the report text that the handheld sends, to print, copy or clear.
#pragma once

#include "pagehost/hosted_page_win.h"

class CPrintPage : public CHostedPage {
  public:
    enum { IDD = 200 };
    explicit CPrintPage(IPageHost& host) : CHostedPage(IDD, host) {}
};
