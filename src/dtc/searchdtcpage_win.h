// The trouble-code search page.
#pragma once

#include "winui/page.h"

class CSearchDtcPage : public CPageDialog {
  public:
    enum { IDD = 130 };
    CSearchDtcPage() : CPageDialog(IDD) {}
};
