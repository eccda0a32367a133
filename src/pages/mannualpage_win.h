// The manual page: the documents of the manual folder.
#pragma once

#include "pagehost/hosted_page_win.h"

class CMannualPage : public CHostedPage {
  public:
    enum { IDD = 131 };
    explicit CMannualPage(IPageHost& host) : CHostedPage(IDD, host) {}
};
