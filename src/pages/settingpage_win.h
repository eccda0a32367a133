// The settings page: interface language and skin.
#pragma once

#include "pagehost/hosted_page_win.h"

class CSettingPage : public CHostedPage {
  public:
    enum { IDD = 132 };
    explicit CSettingPage(IPageHost& host) : CHostedPage(IDD, host) {}
};
