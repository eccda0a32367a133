// The about page.
#pragma once

#include "winui/page.h"

class CAboutPage : public CPageDialog {
  public:
    enum { IDD = 220 };
    CAboutPage() : CPageDialog(IDD) {}
};
