// The settings page: interface language and skin.
#pragma once

#include "winui/page.h"

class CSettingPage : public CPageDialog {
  public:
    enum { IDD = 132 };
    CSettingPage() : CPageDialog(IDD) {}
};
