// The update page: the packages that fit the handheld, written into it on a worker thread.
#pragma once

#include "winui/page.h"

class CUpdatePage : public CPageDialog {
  public:
    enum { IDD = 129 };
    CUpdatePage() : CPageDialog(IDD) {}
};
